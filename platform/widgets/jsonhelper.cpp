#include "widgets/jsonhelper.h"

#include <QJsonDocument>

#include <algorithm>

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

void appendQuoted(QString &text, const QString &value)
{
    text += '"';
    // Most texts hold nothing to escape, and go in whole.
    const auto needsEscape = [](QChar character) {
        return character.unicode() < 0x20 || character == '"' || character == '\\';
    };
    if (std::none_of(value.cbegin(), value.cend(), needsEscape)) {
        text += value;
        text += '"';
        return;
    }
    for (const QChar character : value) {
        switch (character.unicode()) {
        case '"':
            text += QLatin1String("\\\"");
            break;
        case '\\':
            text += QLatin1String("\\\\");
            break;
        case '\b':
            text += QLatin1String("\\b");
            break;
        case '\f':
            text += QLatin1String("\\f");
            break;
        case '\n':
            text += QLatin1String("\\n");
            break;
        case '\r':
            text += QLatin1String("\\r");
            break;
        case '\t':
            text += QLatin1String("\\t");
            break;
        default:
            if (character.unicode() < 0x20)
                text += QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'));
            else
                text += character;
        }
    }
    text += '"';
}

} // namespace JsonHelper
