#include "widgets/jsonhelper.h"

#include <QJsonDocument>

namespace JsonHelper {

QJsonObject convertStringToQJson(const QString &text)
{
    return convertByteArrayToQJson(text.toUtf8());
}

QJsonObject convertByteArrayToQJson(const QByteArray &utf8)
{
    return QJsonDocument::fromJson(utf8).object();
}

QJsonArray convertByteArrayToQJsonArray(const QByteArray &utf8)
{
    return QJsonDocument::fromJson(utf8).array();
}

QString convertQJsonToString(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace JsonHelper
