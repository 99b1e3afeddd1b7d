#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

/// JSON to and from text. What does not parse, or is of the other kind, reads as empty.
namespace JsonHelper {

QJsonObject convertStringToQJson(const QString &text);
QJsonObject convertByteArrayToQJson(const QByteArray &utf8);
QJsonArray convertByteArrayToQJsonArray(const QByteArray &utf8);

/// The compact form.
QString convertQJsonToString(const QJsonObject &object);

/// Appends `value` as a JSON string, quoted and escaped as the compact form writes it: for a text that is written
/// often, without building an object first.
void appendQuoted(QString &text, QStringView value);
/// The same without the quotes, for a text that is written in pieces.
void appendEscaped(QString &text, QStringView value);

} // namespace JsonHelper
