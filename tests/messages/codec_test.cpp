/*
 * Compares what the message codec, the framed stream and the line protocol write and read with
 * byte strings spelled out by hand, so a change of layout shows up here even when writer and
 * reader still agree with each other. Replies are built as hex digits by one helper and decoded in
 * the Binary or the Compact protocol, Binary being what the calls without a protocol argument use.
 * The stream tests put their bytes into a QBuffer, let the reader take units until it reports a
 * state other than complete, and compare what came out with that last state.
 */
#include "messages/codec.h"
#include "messages/dcx.h"
#include "messages/ipc.h"
#include "messages/modalprotocol.h"
#include "messages/nubo.h"
#include "messages/quonapi.h"
#include "messages/synclink.h"
#include "support/testing.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>

using namespace messages;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the literals
// group the fields and add no bytes. Zero bytes survive, because the conversion goes by the
// array's size.
std::string hex(const char *digits)
{
    return QByteArray::fromHex(digits).toStdString();
}

// Binary writes a field as a type byte, a two-byte id and the value, and ends the structure with a
// zero byte. Here that gives 7 + 9 + 8 + 7 + 1 = 32 bytes: i32 field 1, map field 2 with its key
// and value types, list field 3 with its element type, string field 4, stop.
const std::string kEmptyDcxResult =
    hex("08 0001 00000000  0D 0002 0B0B 00000000  0F 0003 0B 00000000  0B 0004 00000000  00");

/// An empty result with an unknown field of `depth` nested structures in front.
std::string behindNestedField(int depth)
{
    // Every level opens as field 0x63 of structure type 0C, and one zero byte per level closes it
    // again. Depth 2 gives 0C 0063 0C 0063 00 00, followed by the empty result, whose fields must
    // still be found.
    std::string bytes;
    for (int level = 0; level < depth; ++level)
        bytes += hex("0C 0063");
    return bytes + std::string(depth, '\0') + kEmptyDcxResult;
}

} // namespace

TEST(Codec, BinaryBytesAreExact)
{
    EXPECT_EQ(encode(dcx::DcxIpcResult()), kEmptyDcxResult);
    // The two result types share one layout, so bytes written from either can be read as the
    // other.
    EXPECT_EQ(encode(NuboIpcResult()), kEmptyDcxResult);
    EXPECT_EQ(decodeDcxIpcResult(kEmptyDcxResult), dcx::DcxIpcResult());
    // Decoding ends at the stop byte, and what follows it does not make the reply fail.
    EXPECT_TRUE(decodeDcxIpcResult(kEmptyDcxResult + "trailing"));
}

TEST(Codec, CompactBytesAreExact)
{
    // Compact packs the step from the previous field id and the type into one byte: 18 00 is the
    // next field, a string of length 0. In 15 B0EA01 the varint is 48 + 106 * 128 + 16384 = 30000,
    // which is zigzag for 15000, the third field's default. 12 carries the boolean false in its
    // type bits, and an empty map is a single 00 without a byte for its types.
    const std::string bytes = hex("1800 1800 15B0EA01 12 1B00 00");
    EXPECT_EQ(encode(quonapi::RequestBaseInfo(), Protocol::Compact), bytes);
    EXPECT_EQ(decodeAs<quonapi::RequestBaseInfo>(bytes, Protocol::Compact), quonapi::RequestBaseInfo());
}

TEST(Codec, OnlyRequiredFieldsMustBePresent)
{
    // Two empty strings and a stop are well formed, so it is the absent fields that make this
    // fail.
    EXPECT_FALSE(decodeAs<quonapi::RequestBaseInfo>(hex("1800 1800 00"), Protocol::Compact));
    EXPECT_FALSE(decodeAs<quonapi::QuonApiResult>(hex("00"), Protocol::Compact));
    EXPECT_TRUE(decodeAs<quonapi::QuonApiResult>(hex("1500 00"), Protocol::Compact));
    EXPECT_TRUE(decodeAs<quonapi::DirectJsonResult>(hex("00"), Protocol::Compact));
    // The bytes hold three empty strings and nothing for isDirPath, which therefore keeps its
    // default of true.
    EXPECT_TRUE(decodeAs<tyx::nubo::DownloadFileInfo>(hex("1800 1800 1800 00"), Protocol::Compact).value().isDirPath);
}

TEST(Codec, EmptyAndTruncatedInputFails)
{
    // Runs through the prefixes of 0 to 31 bytes. The longest lacks nothing but the final stop,
    // which shows that a missing stop is an error even when the four fields have been read.
    for (size_t size = 0; size < kEmptyDcxResult.size(); ++size)
        EXPECT_FALSE(decodeDcxIpcResult(kEmptyDcxResult.substr(0, size))) << size;
    // The same type decodes from a single stop byte in the test above, so empty input fails for
    // want of that stop and not for want of a field.
    EXPECT_FALSE(decodeAs<quonapi::DirectJsonResult>({}, Protocol::Compact));
}

TEST(Codec, UnknownFieldsAreSkippedUnlessNestedTooDeep)
{
    // Both inputs are well formed and differ in depth alone, so the second can fail only on the
    // limit for nesting, which must lie somewhere from 10 to 64.
    EXPECT_TRUE(decodeDcxIpcResult(behindNestedField(10)));
    EXPECT_FALSE(decodeDcxIpcResult(behindNestedField(65)));
}

TEST(Codec, AnnouncedSizesAreNotAllocated)
{
    // The first count is 0x800000 = 8388608 structures with no bytes behind it. The second is
    // 0x80000 = 524288 with as many zero bytes, each of which could pass for an empty structure,
    // so comparing the count with the bytes left does not expose it. The capacity is checked
    // rather than the size, since clearing a vector would leave its storage allocated.
    dcx::SubscribeDocCollaborativeStatusResult binary;
    EXPECT_FALSE(decode(hex("0F 0003 0C 00800000"), binary));
    EXPECT_FALSE(decode(hex("0F 0003 0C 00080000") + std::string(0x80000, '\0'), binary));
    EXPECT_EQ(binary.collaborativeUserInfos.capacity(), 0u);

    // 29 is a list two ids on, F8 says that strings follow and that their count comes as a varint,
    // and 80808004 is 4 << 21 = 8388608, the same count as in the first Binary case.
    quonapi::others::GetCompanyServiceSpaceArg compact;
    EXPECT_FALSE(decode(hex("29 F8 80808004"), compact, Protocol::Compact));
    EXPECT_EQ(compact.companyIds.capacity(), 0u);

    // Announces a string of 0x04000000 = 67108864 bytes and supplies none of them.
    dcx::DcxIpcResult text;
    EXPECT_FALSE(decode(hex("0B 0004 04000000"), text));
    EXPECT_TRUE(text.resultString.empty());
}

TEST(Codec, TypesThatTheEncodingDoesNotDefineFailToDecode)
{
    // Each layout is a whole reply with one type in its place: the type of a field, or of the elements of a list, set
    // or map, among the reply's own fields or those that are skipped. Binary writes a type in a byte, Compact in four
    // bits.
    const std::string binaryEnd = " 08 0001 00000000  0D 0002 0B0B 00000000  0F 0003 0B 00000000  0B 0004 00000000  00";
    // Holds the reply's four fields without a stop, because the layouts append the unknown field
    // and the stop themselves. Compact ids are steps upward from the field before, so the unknown
    // field, 15 ids on as F, has to come last, while Binary can put its 0063 first.
    const std::string compactEnd = "15 00 1B 00 19 08 18 00 ";
    struct Layout
    {
        Protocol protocol;
        // Hex digits with %1 where the type goes.
        std::string digits;
        // Names the place in failure messages and also decides, by containing the word "field" or
        // not, whether type 0 is tried there. A new row must keep to that wording.
        const char *what;
    };
    const std::vector<Layout> layouts = {
        {Protocol::Binary, "%1 0063 00000000" + binaryEnd, "skipped field"},
        {Protocol::Binary, "08 0001 00000000 0D 0002 0B0B 00000000 0F 0003 %1 00000001 00000000 0B 0004 00000000 00",
         "list element"},
        {Protocol::Binary,
         "08 0001 00000000 0D 0002 %1 0B 00000001 00000000 00000000 0F 0003 0B 00000000 "
         "0B 0004 00000000 00",
         "map key"},
        {Protocol::Binary,
         "08 0001 00000000 0D 0002 0B %1 00000001 00000000 00000000 0F 0003 0B 00000000 "
         "0B 0004 00000000 00",
         "map value"},
        {Protocol::Binary, "0F 0063 %1 00000001 00000000" + binaryEnd, "skipped list element"},
        {Protocol::Binary, "0E 0063 %1 00000001 00000000" + binaryEnd, "skipped set element"},
        {Protocol::Binary, "0D 0063 0B %1 00000001 00000000 00000000" + binaryEnd, "skipped map value"},
        {Protocol::Binary, "0C 0063 %1 0001 00000000 00" + binaryEnd, "field of a skipped structure"},
        {Protocol::Compact, compactEnd + "F%1 00 00", "skipped field"},
        {Protocol::Compact, "15 00 1B 00 19 1%1 00 18 00 00", "list element"},
        {Protocol::Compact, "15 00 1B 01 %1 8 00 00 19 08 18 00 00", "map key"},
        {Protocol::Compact, "15 00 1B 01 8%1 00 00 19 08 18 00 00", "map value"},
        {Protocol::Compact, compactEnd + "F9 1%1 00 00", "skipped list element"},
        {Protocol::Compact, compactEnd + "FA 1%1 00 00", "skipped set element"},
        {Protocol::Compact, compactEnd + "FB 01 8%1 00 00 00", "skipped map value"},
        {Protocol::Compact, compactEnd + "FC 1%1 00 00 00", "field of a skipped structure"},
    };
    // A stop is no type for an element, and the four bits of Compact hold a few more than it defines.
    const std::vector<int> binaryUndefined = {0xff, 0x80, 0x7f, 0x20, 0x11, 0x10, 0x09, 0x07, 0x05, 0x01};
    const std::vector<int> compactUndefined = {0xf, 0xe, 0xd};

    for (const Layout &layout : layouts) {
        const bool binary = layout.protocol == Protocol::Binary;
        // In the place of a field's type, zero is the stop that ends the structure, so it is tried
        // for elements, keys and values only.
        const bool element = std::string_view(layout.what).find("field") == std::string_view::npos;
        const auto bytes = [&](int type) {
            // The type must fill its place exactly, two digits in Binary and one in Compact: type
            // 5 becomes 05 or 5. A digit too few or too many would shift the half bytes behind it
            // and the reply would fail for another reason.
            const QString digits = QString::fromStdString(layout.digits).arg(type, binary ? 2 : 1, 16, QChar('0'));
            return QByteArray::fromHex(digits.toLatin1()).toStdString();
        };
        SCOPED_TRACE(std::string(binary ? "binary " : "compact ") + layout.what);
        NuboIpcResult result;
        // The control: with the string type in the same place the layout decodes, so the failures
        // below come from the type and not from a mistake in the digits. ASSERT ends the test if a
        // layout is wrong in itself.
        ASSERT_TRUE(decode(bytes(binary ? 0x0b : 0x8), result, layout.protocol));
        // A copy for this layout, so that the zero added for an element does not carry over to a
        // later field layout.
        std::vector<int> undefined = binary ? binaryUndefined : compactUndefined;
        if (element)
            undefined.push_back(0);
        for (const int type : undefined)
            EXPECT_FALSE(decode(bytes(type), result, layout.protocol)) << std::hex << type;
    }
}

TEST(Codec, LongListsAndMapsOfAValidReplyDecode)
{
    // The counterpart of the announced sizes above: a limit on counts must not refuse entries that
    // are really there, even short ones such as these empty map values.
    NuboIpcResult sent;
    for (int index = 0; index < 5000; ++index) {
        sent.resultList.push_back(std::to_string(index));
        sent.resultMap[std::to_string(index)] = "";
    }
    SubscribeDocCollaborativeStatusResult coEditors;
    coEditors.collaborativeUserInfos.resize(1001);

    for (const Protocol protocol : {Protocol::Binary, Protocol::Compact}) {
        NuboIpcResult received;
        ASSERT_TRUE(decode(encode(sent, protocol), received, protocol)) << int(protocol);
        EXPECT_EQ(received, sent) << int(protocol);
        SubscribeDocCollaborativeStatusResult receivedCoEditors;
        EXPECT_TRUE(decode(encode(coEditors, protocol), receivedCoEditors, protocol)) << int(protocol);
        EXPECT_EQ(receivedCoEditors.collaborativeUserInfos.size(), 1001u) << int(protocol);
    }
}

TEST(Codec, BothRoadsShareTheCoEditorBytes)
{
    SubscribeDocCollaborativeStatusResult sent;
    sent.collaborativeUserInfos.resize(2);
    sent.collaborativeUserInfos[0].userId = "王芳";
    sent.collaborativeUserInfos[1].status = {1, 4};

    // Written as one type and read through the other road's decoder. Comparing the two encodings
    // covers what is not looked at by name, such as the status of the second entry.
    const auto received = decodeDcxSubscribeResult(encode(sent));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->collaborativeUserInfos.at(0).userId, "王芳");
    EXPECT_EQ(encode(*received), encode(sent));
}

// A frame goes to its device in pieces, small ones gathered and large ones as they are: the bytes are those of the
// whole, after its length, whatever the sizes of the pieces around the gathering's bound.
TEST(SyncLinkFrames, AFrameWrittenInPiecesIsItsWholeEncoding)
{
    // The value is half as long as the body, so the pieces fall on different sides of a bound in
    // one frame; at 5000 the value has 2500 bytes. The last size is 3 MiB with a value of 1.5 MiB.
    for (const size_t bodySize : {size_t(0), size_t(4000), size_t(4096), size_t(5000), size_t(3u << 20)}) {
        synclink::Frame frame = synclink::makeBareReply("call 7", true, 0);
        frame.body = std::string(bodySize, 'b');
        frame.values = {{"key", std::string(bodySize / 2, 'v')}, {"other", "x"}};
        QByteArray stream;
        QBuffer written(&stream);
        written.open(QIODevice::WriteOnly);
        synclink::writeFrame(written, frame);

        const std::string whole = encode(frame);
        // The four extra bytes are the big-endian length, which counts the encoding and not
        // itself. ASSERT keeps the next line from reading a prefix that was not written.
        ASSERT_EQ(stream.size(), qsizetype(4 + whole.size())) << bodySize;
        EXPECT_EQ(qFromBigEndian<quint32>(stream.constData()), whole.size()) << bodySize;
        // Compares inside EXPECT_TRUE, so a mismatch reports the body size and does not print
        // megabytes of text.
        EXPECT_TRUE(stream.mid(4).toStdString() == whole) << bodySize;
    }
}

// A list's texts are made UTF-8 sixteen ASCII characters at a time: any other character, wherever it stands, takes the
// text the general way.
TEST(IpcLists, TextsAreTheirUtf8WhereverTheirNonAsciiCharactersStand)
{
    QStringList texts{QString(), "a"};
    // One below, at and above one and two blocks of sixteen; 300 is 18 blocks and a rest of 12.
    for (const int size : {15, 16, 17, 31, 32, 33, 300}) {
        // The pattern is 20 characters long, so it shifts by 4 in each block of sixteen and brings
        // the quote, the backslash, the tab and 0x7f, the last ASCII character, to different
        // places.
        const QString ascii = QString("0123456789abcdef\"\\\t\x7f").repeated(20).left(size);
        texts << ascii;
        for (const int at : {0, 7, 15, 16, size - 1}) {
            // Characters of two, three and four bytes in UTF-8, then the first one past ASCII,
            // half of a surrogate pair, and 0x100, whose low byte is zero and would look like
            // ASCII to a test of that byte alone.
            for (const QString &other : {QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xe6\xbc\xa2"),
                                         QString::fromUtf8("\xf0\x9f\x98\x80"), QString(QChar(0x80)),
                                         QString(QChar(0xd800)), QString(QChar(0x100))}) {
                // Replaces one character in a copy. The clamp matters for short texts: at size 15,
                // position 16 becomes 14.
                texts << QString(ascii).replace(std::clamp(at, 0, size - 1), 1, other);
            }
        }
    }
    const std::vector<std::string> converted = toStdList(texts);
    ASSERT_EQ(converted.size(), size_t(texts.size()));
    for (int index = 0; index < texts.size(); ++index)
        EXPECT_EQ(converted[size_t(index)], texts[index].toStdString()) << qPrintable(texts[index]);
}

TEST(SyncLinkFrames, ALengthOverTheCapOrABodyThatDoesNotDecodeIsRefused)
{
    QByteArray stream;
    QBuffer written(&stream);
    written.open(QIODevice::WriteOnly);
    synclink::writeFrame(written, synclink::makeNotice(synclink::FrameKind::Notify, "first"));
    const QByteArray good = stream;

    // Collects the names of the complete frames and returns the state that ended the loop, which
    // tells a stream that needs more bytes from one that is refused.
    const auto read = [](QByteArray bytes) {
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        std::vector<std::string> names;
        synclink::FrameRead read;
        while ((read = synclink::readFrame(device)).state == synclink::FrameRead::State::Complete)
            names.push_back(read.frame.name);
        return std::pair(names, read.state);
    };
    const auto header = [](quint32 length) {
        QByteArray bytes(4, '\0');
        qToBigEndian(length, bytes.data());
        return bytes;
    };
    using State = synclink::FrameRead::State;
    using Read = std::pair<std::vector<std::string>, State>;
    // Six bytes are the length and two bytes of the body, so the second frame is still on its way
    // and not an error.
    EXPECT_EQ(read(good + good.left(6)), Read({"first"}, State::Incomplete));
    EXPECT_EQ(read(good + good), Read({"first", "first"}, State::Incomplete));

    // The length given is the true one, so these frames are refused for their contents.
    const auto framed = [&](const char *digits) {
        const QByteArray body = QByteArray::fromHex(digits);
        return header(body.size()) + body;
    };
    // The three bare headers announce more than follows, yet they must be refused and not awaited
    // as incomplete. As a signed number 0xffffffff would be -1, which a signed comparison with the
    // cap would let through.
    const QByteArray bads[] = {
        header(synclink::kMostFrameBytes + 1),
        header(0x7ffffff0),
        header(0xffffffff),
        framed("08 0001 00"),                                                   // an i32 field that ends early
        framed("FF 0001 00000006 00"),                                          // a field of no type
        framed("08 0001 00000006 0D 0008 0B FF 00000001 00000000 00000000 00"), // values of no type
        framed("08 0001 00000022 00"),                                          // kinds that there are not
        framed("08 0001 00000000 00"),
    };
    for (const QByteArray &bad : bads) {
        SCOPED_TRACE(bad.toHex().toStdString());
        // The good frame behind the bad one must not be reported: after a refusal the reader
        // cannot tell where the next frame starts.
        EXPECT_EQ(read(good + bad + good), Read({"first"}, State::Refused));
    }
}

TEST(ModalLines, ALineLongerThanTheCapIsRefusedWithTheLinesBeforeIt)
{
    using State = modal::LinesRead::State;
    // Exactly at the cap and still allowed; the refused rows add one more byte.
    const QByteArray longest(modal::kMostLineBytes, 'A');
    struct Case
    {
        QByteArray bytes;
        int texts;
        State state;
        qint64 left; ///< what stays in the device for the next read
    };
    // QQ== is base64 for "A". An unfinished line stays in the device, even one at the cap, whose
    // newline may still come. Blank lines are consumed and give no text. One byte over the cap
    // refuses the read with or without a newline, and the good line before it is not handed out
    // either.
    for (const Case &row :
         {Case{"QQ==\n" + longest + "\nQQ", 2, State::Complete, 2},
          Case{"QQ==\n" + longest, 1, State::Complete, longest.size()}, Case{"\n\n", 0, State::Complete, 0},
          Case{"QQ", 0, State::Incomplete, 2}, Case{"", 0, State::Incomplete, 0},
          Case{"QQ==\n" + longest + "A\nQQ==\n", 0, State::Refused, -1},
          Case{"QQ==\n" + longest + "A", 0, State::Refused, -1}}) {
        SCOPED_TRACE(row.bytes.size());
        QByteArray bytes = row.bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        const modal::LinesRead read = modal::readLines(device);
        EXPECT_EQ(read.texts.size(), row.texts);
        EXPECT_EQ(read.state, row.state);
        if (row.left >= 0) {
            EXPECT_EQ(device.bytesAvailable(), row.left);
        }
    }
}
