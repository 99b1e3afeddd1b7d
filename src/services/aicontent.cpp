/*
 * Supplies the export limits for a document component and trims the exported JSON, dropping
 * pictures that are tiny, unreadable or beyond the limit.
 */
#include "services/aicontent.h"

#include "widgets/jsonhelper.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>

#include <limits>

namespace ainaming {

namespace {

constexpr int kSmallestPictureSide = 14;

bool isWorthSending(const QJsonValue &media)
{
    QBuffer bytes;
    bytes.setData(QByteArray::fromBase64(media["data"].toString().toUtf8()));
    if (bytes.size() == 0)
        return false;
    // The reader takes the size without decoding the whole picture. For unreadable data the size
    // is invalid, -1 by -1, so the test below rejects it.
    const QSize size = QImageReader(&bytes).size();
    return size.width() >= kSmallestPictureSide && size.height() >= kSmallestPictureSide;
}

} // namespace

QJsonObject exportRules(const QString &component)
{
    static const QJsonObject rules = JsonHelper::convertByteArrayToQJson(R"({
        "tyx": {"dcx_format": "json", "partChars": 1000, "pictures": 3, "fixedId": true},
        "ygo": {"workbook_range": {"sheetFrom": 0, "sheetTo": 4, "rowFrom": 0, "rowTo": 19, "colFrom": 0, "colTo": 500}},
        "zov": {"beginExportIndex": 0, "endExportIndex": 4, "pictures": 3,
                "enable_component": true, "embed_component": true},
        "pdf": {"maxCharCount": 2000, "pageIndex": [0, 1, 2, 3, 4], "maxImgCount": 3}
    })");
    // An unknown component gives an empty object.
    return rules[component].toObject();
}

QString preprocessContent(const QString &content, const QJsonObject &rules)
{
    QJsonObject document = JsonHelper::convertStringToQJson(content);
    if (document.contains("medias")) {
        // Rules without "pictures", such as those for "pdf", set no limit here.
        const int limit = rules["pictures"].toInt(std::numeric_limits<int>::max());
        QJsonArray kept;
        for (const QJsonValue media : document.value("medias").toArray()) {
            // Only kept pictures count: with a limit of 3 and a second picture of 10 by 40, the
            // first, third and fourth can stay.
            if (kept.size() < limit && isWorthSending(media))
                kept.append(media);
        }
        document["medias"] = kept;
    }
    return JsonHelper::convertQJsonToString(document);
}

} // namespace ainaming
