#include "widgets/jsonhelper.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

/// A random text of the characters that JSON writes in their own ways: controls, quotes, backslashes, plain ASCII,
/// the rest of the plane, surrogate pairs and surrogates alone.
QString randomText(QRandomGenerator &random)
{
    const QList<char16_t> tricky{0x00, 0x08, 0x09, 0x0a,   0x0c,   0x0d,   0x1f,   u'"',   u'\\', u'/',
                                 0x7f, 0x80, 0xe9, 0x2028, 0xfeff, 0xfffe, 0xffff, 0xd7ff, 0xe000};
    QString text;
    const int length = random.bounded(12);
    for (int index = 0; index < length; ++index) {
        switch (random.bounded(6)) {
        case 0:
            text += QChar(tricky[random.bounded(int(tricky.size()))]);
            break;
        case 1:
            text += QChar(char16_t(0x20 + random.bounded(0x5f)));
            break;
        case 2:
            text += QChar(char16_t(random.bounded(0x10000)));
            break;
        case 3:
            text += QChar(char16_t(0xd800 + random.bounded(0x400)));
            text += QChar(char16_t(0xdc00 + random.bounded(0x400)));
            break;
        default:
            text += QChar(char16_t(0xd800 + random.bounded(0x800))); // high or low, and alone unless chance pairs it
            break;
        }
    }
    return text;
}

// The listing is written by hand for speed, and read by Qt: it has to be exactly what Qt's compact form writes.
TEST(JsonHelper, EscapesEveryTextExactlyAsQtsCompactJson)
{
    QRandomGenerator random(39);
    int differing = 0;
    for (int round = 0; round < 200'000; ++round) {
        const QString value = randomText(random);
        QString written;
        JsonHelper::appendQuoted(written, value);
        const QByteArray qt = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        const QByteArray expected = qt.mid(1, qt.size() - 2);
        if (written.toUtf8() != expected && ++differing <= 5)
            ADD_FAILURE() << expected.toStdString() << " written as " << written.toUtf8().toStdString();
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
