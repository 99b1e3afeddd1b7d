#include "widgets/jsonhelper.h"

#include <QJsonDocument>

#include <algorithm>

namespace JsonHelper {
namespace {

/// The characters that compact JSON escapes with a letter or themselves; other control characters take \u and four
/// digits.
struct ShortEscape
{
    char16_t character;
    const char *written;
};
constexpr ShortEscape kShortEscapes[] = {
    {u'"', "\\\""}, {u'\\', "\\\\"}, {u'\b', "\\b"}, {u'\f', "\\f"}, {u'\n', "\\n"}, {u'\r', "\\r"}, {u'\t', "\\t"},
};

} // namespace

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

void appendQuoted(QString &text, QStringView value)
{
    text += '"';
    appendEscaped(text, value);
    text += '"';
}

void appendEscaped(QString &text, QStringView value)
{
    // Most texts hold nothing to escape, and go in whole. A surrogate that is not one of a pair has no UTF-8 of its
    // own: it is escaped as well, in lower-case digits.
    const auto needsEscape = [](QChar character) {
        return character.unicode() < 0x20 || character == '"' || character == '\\' || character.isSurrogate();
    };
    if (std::none_of(value.cbegin(), value.cend(), needsEscape)) {
        text.append(value.data(), int(value.size()));
        return;
    }
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar character = value[at];
        const auto shortForm =
            std::find_if(std::cbegin(kShortEscapes), std::cend(kShortEscapes),
                         [character](const ShortEscape &escape) { return escape.character == character; });
        const bool paired = character.isHighSurrogate() && at + 1 < value.size() && value[at + 1].isLowSurrogate();
        if (shortForm != std::cend(kShortEscapes)) {
            text += QLatin1String(shortForm->written);
        } else if (paired) {
            text += character;
            text += value[++at];
        } else if (character.unicode() < 0x20 || character.isSurrogate()) {
            text += QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'));
        } else {
            text += character;
        }
    }
}

} // namespace JsonHelper
