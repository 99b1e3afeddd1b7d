/*
 * Checks a shortcut that parses only the changed part of a JSON text, with Qt's parse of the whole
 * text as the judge. reparsedChange gets the old text, its parsed object and the new text, and
 * returns the new object, or std::nullopt to leave the work to a full parse. Given a TextShape of
 * the old text as well, it also returns the keys of the object that changed and the shape of the
 * new text, which serves the next change. Fixed cases come first, then random edits from fixed
 * seeds, then nesting near the parser's limit.
 */
#include "syncprocess/cloud/jsonstore.h"
#include "syncprocess/cloud/reparse.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <map>

#include <QRandomGenerator>

namespace {

// A text that does not parse gives an empty object and no error, so callers that care about
// validity parse it themselves.
QJsonObject parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

/// A description as a writer lays it out, indented or in one line.
QByteArray description(QJsonDocument::JsonFormat format, const QString &tricky = "a {\"quoted\"} \\ name")
{
    QJsonObject files;
    for (int i = 0; i < 20; ++i) {
        // Ids run from 500000 to 500019 and sizes from 1000 to 1019, so "size": 1004 occurs once
        // and a test can find file 500004 by it. The eighth file carries quotes, braces and a
        // backslash in its name, to mislead a scan that counts braces without following strings.
        files.insert(QString::number(500000 + i),
                     QJsonObject{{"name", i == 7 ? tricky : QString("Report %1.docx").arg(i)},
                                 {"size", 1000 + i},
                                 {"history", QJsonArray{QJsonObject{{"version", 1}}}}});
    }
    return QJsonDocument(QJsonObject{{"files", files},
                                     {"session", QJsonObject{{"userId", "1001"}}},
                                     {"lastFileId", 500019},
                                     {"offline", false}})
        .toJson(format);
}

// QJsonObject keeps its keys sorted, so parsing and writing again leaves the untouched entries
// byte for byte the same. That holds only if `format` is the one `text` was written in.
QByteArray edited(QByteArray text, const std::function<void(QJsonObject &)> &change, QJsonDocument::JsonFormat format)
{
    QJsonObject root = parsed(text);
    change(root);
    return QJsonDocument(root).toJson(format);
}

/// Whether the byte at `at` lies in a string of the valid JSON `text`, or is its closing quote.
bool insideString(const QByteArray &text, int at)
{
    bool inside = false;
    for (int i = 0; i < at; ++i) {
        if (inside && text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            inside = !inside;
    }
    return inside;
}

// Replaces the file's whole entry or adds a new one. Attributes missing from `file` are gone
// afterwards, so a caller that changes just one has to merge first.
QJsonObject withFile(QJsonObject root, const QString &id, const QJsonObject &file)
{
    QJsonObject files = root["files"].toObject();
    files.insert(id, file);
    root.insert("files", files);
    return root;
}

} // namespace

TEST(Reparse, AChangeInsideOneEntryIsParsedAloneToWhatTheWholeParsesTo)
{
    struct Change
    {
        std::function<void(QJsonObject &)> edit;
        QStringList keys; ///< of the object that changed
    };
    const std::map<std::string, Change> changes{
        {"a file's size",
         {[](QJsonObject &root) {
              root = withFile(root, "500003",
                              cloud::merged(root.value("files").toObject().value("500003").toObject(), {{"size", 5}}));
          },
          {"files", "500003"}}},
        {"the file with quotes, braces and a backslash in its name",
         {[](QJsonObject &root) {
              // The new name closes a brace before it opens one and ends in a backslash, which
              // JSON writes as two right before the closing quote. Taking that quote for an
              // escaped one would run the scan on into the next entry.
              root = withFile(root, "500007", {{"name", "} {\"\\\"\\"}});
          },
          {"files", "500007"}}},
        {"inside a file's history",
         {[](QJsonObject &root) {
              // The name and the size go along with the old history, so the change spans the
              // entry, and the keys name the file.
              root = withFile(root, "500009", {{"history", QJsonArray{QJsonObject{{"version", 2}}}}});
          },
          {"files", "500009"}}},
        {"an object of the root",
         {[](QJsonObject &root) {
              root.insert("session", QJsonObject{{"userId", "1002"}});
          },
          {"session"}}},
        {"a file added",
         {[](QJsonObject &root) {
              // The new entry lies in no object that was there before except "files", so the keys
              // end there. Removing a file below is told the same way.
              root = withFile(root, "500030", {{"name", "New.docx"}});
          },
          {"files"}}},
        {"a file removed",
         {[](QJsonObject &root) {
              QJsonObject files = root["files"].toObject();
              files.remove("500011");
              root.insert("files", files);
          },
          {"files"}}},
    };
    for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray before = description(format);
        for (const auto &[name, change] : changes) {
            const QByteArray after = edited(before, change.edit, format);
            // The form without a shape returns the object alone; the one below takes the shape of
            // the old text and also tells where the change lay.
            const std::optional<QJsonObject> reparsed = cloud::reparsedChange(before, parsed(before), after);
            ASSERT_TRUE(reparsed) << name;
            EXPECT_EQ(*reparsed, parsed(after)) << name;
            const auto placed = cloud::reparsedChange(before, parsed(before), cloud::TextShape::of(before), after);
            ASSERT_TRUE(placed) << name;
            EXPECT_EQ(placed->keys, change.keys) << name;
        }
    }
}

TEST(Reparse, WhatOnlyTheWholeCanTellIsLeftToIt)
{
    const QByteArray before = description(QJsonDocument::Indented);
    // "offline" lies directly in the root, so the smallest object around the change is the whole
    // text and nothing is saved by parsing a part.
    const QByteArray root = edited(
        before, [](QJsonObject &object) { object.insert("offline", true); }, QJsonDocument::Indented);
    // With "1" named twice, a change of one of them may or may not show in the parsed object, and
    // its key does not tell which of the two it was.
    const QByteArray duplicate = R"({"files": {"1": {"size": 1}, "1": {"size": 2}}, "lastFileId": 1})";
    // What a parse of it keeps: one of the two. Made by hand, since Qt 5.15's parser loses the other's memory.
    const QJsonObject parsedDuplicate{{"files", QJsonObject{{"1", QJsonObject{{"size", 2}}}}}, {"lastFileId", 1}};
    struct Case
    {
        QByteArray before;
        QJsonObject parsed;
        QByteArray after;
    };
    // In the last case a brace moves from the end to just after the entry "9". The braces still
    // balance and the text is valid, but "8" now belongs to the root and no longer to "a", which a
    // parse of "9" alone would miss.
    const std::map<std::string, Case> cases{
        {"a value of the root", {before, parsed(before), root}},
        {"a reformatted text", {before, parsed(before), QJsonDocument(parsed(before)).toJson(QJsonDocument::Compact)}},
        {"the first of a key named twice",
         {duplicate, parsedDuplicate, QByteArray(duplicate).replace("\"size\": 1", "\"size\": 3")}},
        {"the second of a key named twice",
         {duplicate, parsedDuplicate, QByteArray(duplicate).replace("\"size\": 2", "\"size\": 3")}},
        {"an entry that no longer parses",
         {before, parsed(before), QByteArray(before).replace("\"size\": 1004", "\"size\": }")}},
        {"an entry that breaks out of its braces",
         {R"({"a": {"9": {"s": 1}, "8": {"s": 2}}})", parsed(R"({"a": {"9": {"s": 1}, "8": {"s": 2}}})"),
          R"({"a": {"9": {"s": 1}}, "8": {"s": 2}})"}},
    };
    for (const auto &[name, texts] : cases)
        EXPECT_EQ(cloud::reparsedChange(texts.before, texts.parsed, texts.after), std::nullopt) << name;
}

TEST(Reparse, AnyChangeOfTheTextReparsesToTheWholesParseOrToNone)
{
    // Random pieces of JSON laid over random places of a valid text.
    const QList<QByteArray> pieces{"{",
                                   "}",
                                   "[",
                                   "]",
                                   "\"",
                                   "\\",
                                   ",",
                                   ":",
                                   "\"k\":",
                                   "1",
                                   "{\"x\": 2}",
                                   "\"a}\"",
                                   " ",
                                   "\n",
                                   "null",
                                   "\"files\"",
                                   "\"500003\": {}",
                                   ""};
    // The fixed seed gives the same edits in each run, so a failing trial can be repeated.
    QRandomGenerator random(34);
    for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray before = description(format);
        const QJsonObject parsedBefore = parsed(before);
        int reparsedCount = 0;
        for (int trial = 0; trial < 3000; ++trial) {
            QByteArray after = before;
            const int at = int(random.bounded(after.size()));
            // Zero to three bytes are replaced. Length 0 inserts the piece, and the empty piece
            // deletes; with both, the text stays as it was.
            const int length = int(random.bounded(4));
            // The minimum keeps the replaced range within the text when `at` is close to its end.
            after.replace(at, std::min(length, after.size() - at), pieces[int(random.bounded(pieces.size()))]);
            QJsonParseError error{};
            const QJsonDocument whole = QJsonDocument::fromJson(after, &error);
            const std::optional<QJsonObject> reparsed = cloud::reparsedChange(before, parsedBefore, after);
            // Giving up is allowed for any edit; a wrong object is not.
            if (!reparsed)
                continue;
            ++reparsedCount;
            // A result for a text that Qt refuses as a whole would be an error too, even if the
            // changed part parses by itself.
            ASSERT_TRUE(whole.isObject()) << after.toStdString();
            ASSERT_EQ(*reparsed, whole.object()) << after.toStdString();
        }
        // Without this floor a function that gave up each time would pass the test.
        EXPECT_GT(reparsedCount, 100);
    }
}

// A description is written again and again, and each change is placed with the shape that the last one left: after
// any series of changes, that shape places the next change as a walk of the whole text would.
TEST(Reparse, TheShapeThatAChangeLeavesPlacesTheNextOneAsAWalkOfTheWholeWould)
{
    // Outside strings, and keys that are new each time: Qt 5.15's parser loses the memory of a key named twice.
    const QList<QByteArray> pieces{"{", "}", "[", "]", ",", "\"k%1\": 1,", "7", " ", "\"7%1\": {},", ""};
    QRandomGenerator random(9);
    for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        QByteArray before = description(format);
        QJsonObject parsedBefore = parsed(before);
        // `before`, `parsedBefore` and `shape` describe the same text and have to move on
        // together; a shape of another text would place a change wrongly.
        cloud::TextShape shape = cloud::TextShape::of(before);
        int carried = 0;
        for (int trial = 0; trial < 2000; ++trial) {
            QByteArray after;
            if (trial % 2 == 0) {
                // As a writer does: one file changed, added or taken away.
                const QString id = QString::number(500000 + int(random.bounded(30)));
                // This also lays the text out in `format` again, and so undoes any odd spacing
                // that an earlier trial left.
                after = edited(
                    before,
                    [&](QJsonObject &root) {
                        QJsonObject files = root["files"].toObject();
                        if (random.bounded(4) == 0)
                            files.remove(id);
                        else
                            files.insert(id, cloud::merged(files.value(id).toObject(), {{"size", trial}}));
                        root.insert("files", files);
                    },
                    format);
            } else {
                after = before;
                int at = int(random.bounded(after.size()));
                // Steps back until the place is outside a string. From within a string that ends
                // at its opening quote, so the piece goes in front of the string.
                while (at > 0 && insideString(after, at))
                    --at;
                int length = int(random.bounded(3));
                // The range must not cover a quote: removing just one would turn the strings after
                // it inside out.
                while (length > 0 && after.mid(at, length).contains('"'))
                    --length;
                const QByteArray piece =
                    QByteArray(pieces[int(random.bounded(pieces.size()))]).replace("%1", QByteArray::number(trial));
                after.replace(at, length, piece);
            }
            const auto placed = cloud::reparsedChange(before, parsedBefore, shape, after);
            // The same question with a shape made afresh from the text. Both must give up alike or
            // agree on the object and keys, or the carried shape has drifted.
            const auto walked = cloud::reparsedChange(before, parsedBefore, cloud::TextShape::of(before), after);
            ASSERT_EQ(placed.has_value(), walked.has_value()) << after.toStdString();
            const QJsonDocument whole = QJsonDocument::fromJson(after);
            if (placed) {
                ASSERT_EQ(placed->object, whole.object()) << after.toStdString();
                ASSERT_EQ(placed->keys, walked->keys);
            }
            // A broken text is dropped: `before` and its shape stay, and the next trial starts
            // from the last valid text again.
            if (!whole.isObject())
                continue;
            carried += placed ? 1 : 0;
            // A change that was not placed leaves no shape behind, so the whole text has to be
            // walked once before the next trial.
            shape = placed ? placed->shape : cloud::TextShape::of(after);
            before = after;
            parsedBefore = whole.object();
        }
        // Makes sure that the shape was really carried from change to change, and not made afresh
        // nearly each time.
        EXPECT_GT(carried, 500);
    }
}

// Qt refuses a text nested deeper than it allows. An entry parsed alone lies two or three levels less deep than in the
// whole, so near that limit the whole decides: the entry is taken or refused alike while the sync process runs and
// after its restart, which parses the whole.
TEST(Reparse, AnEntryNestedNearTheParsersLimitIsTakenOrRefusedAsTheWholeIs)
{
    const QByteArray entry = R"({"size": 1})";
    const QByteArray before = R"({"files": {"900002": )" + entry + R"(, "9\u0030": )" + entry + "}, \"lastFileId\": 1}";
    const QByteArray shallow = R"({"size": 2})";
    for (const char *key : {"\"900002\": ", "\"9\\u0030\": "}) {
        // The range runs from below to above the 1024 levels that Qt's parser allows. An entry
        // parsed alone starts counting at itself, so just above the limit it would pass where the
        // whole is refused.
        for (int levels = 1016; levels <= 1030; ++levels) {
            // The root, "files" and the entry are three levels, and each bracket one more.
            const int brackets = levels - 3;
            const QByteArray deep = "{\"size\": " + QByteArray(brackets, '[') + QByteArray(brackets, ']') + "}";
            for (const QByteArray &changed : {deep, shallow}) {
                // Both entries have the same text, so the key is part of the pattern to change
                // only one of them.
                const QByteArray after = QByteArray(before).replace(QByteArray(key) + entry, key + changed);
                // Shows that the pattern was found; with `after` equal to `before` the checks
                // below would test nothing.
                ASSERT_NE(after, before);
                const QJsonDocument whole = QJsonDocument::fromJson(after);
                const std::optional<QJsonObject> reparsed = cloud::reparsedChange(before, parsed(before), after);
                // A change far from the limit is parsed alone.
                EXPECT_TRUE(reparsed || changed != shallow) << key << levels;
                if (reparsed) {
                    // For a deep entry no result is fine, since the full parse then decides. A
                    // result has to mean that the whole is accepted too.
                    EXPECT_TRUE(whole.isObject()) << key << levels;
                    EXPECT_EQ(*reparsed, whole.object()) << key << levels;
                }
            }
        }
    }
}
