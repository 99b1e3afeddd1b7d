/*
 * Exercises the cloud folder on disk, the cache of local copies fetched from it, the JSON store
 * that describes it and the entries read from that store. Most tests add files through the folder,
 * act on them, and then look at the bytes on disk as well as at the returned values. Where a test
 * plays another process, it writes the description file directly, past the store, and the store
 * has to notice the change by itself. Refused operations are checked twice: for the failure they
 * report, and for leaving what was there unchanged.
 */
#include "support/files.h"
#include "support/testing.h"
#include "syncprocess/cloud/jsonstore.h"
#include "syncprocess/cloud/localcache.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/cloud/samples.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <limits>

class CloudFolder : public testing::Test
{
protected:
    // An EXPECT, because the ASSERT macros return from the function and do not compile in a
    // constructor. A failure here is recorded, and the test body still runs. Sample documents are
    // left out so that the names and counts a test sees come from the files it adds.
    CloudFolder() { EXPECT_TRUE(cloud::createSampleCloud(folder, cloud::SampleDocuments::Without)); }

    cloud::Folder folder;
};

TEST_F(CloudFolder, MovesNeverOverwriteOrLeaveTheFolder)
{
    // value() throws when the file was refused, which ends the test here instead of letting it go
    // on with an empty entry.
    const cloud::File file = folder.addFile("a.docx", "a").value();
    const cloud::File other = folder.addFile("b.docx", "b").value();

    EXPECT_FALSE(folder.addFile("b.docx", "again"));
    // In turn: a name already taken, a path to the parent folder, the parent itself, no name, and
    // a name holding a backslash, which separates folders on Windows.
    for (const char *name : {"b.docx", "../c.docx", "..", "", R"(x\y.docx)"})
        EXPECT_FALSE(folder.moveFile(file.id, "100", {}, name)) << name;
    // Going into "x" and up twice ends one level above the start, so looking at the first part of
    // the path alone would not catch it. The next check tries the same through the group id.
    EXPECT_FALSE(folder.moveFile(file.id, "100", "x/../..", "c.docx"));
    EXPECT_FALSE(folder.moveFile(file.id, "..", {}, "c.docx"));
    // Seven refused moves later the entry still has its old name, and b.docx still holds its own
    // "b" and not the "a" of the file that was to replace it.
    EXPECT_EQ(folder.file(file.id)->name(), "a.docx");
    EXPECT_EQ(test::readFile(folder.contentPath(other)), "b");

    EXPECT_TRUE(folder.moveFile(file.id, "300", "Old", "c.docx"));
    EXPECT_EQ(test::readFile(folder.path() + "/files/300/Old/c.docx"), "a");
    // `file` is a value taken before the move, so its content path is the old place: a move must
    // not leave the content there as well.
    EXPECT_FALSE(QFile::exists(folder.contentPath(file)));
}

TEST_F(CloudFolder, FetchingKeepsUnsentChanges)
{
    const cloud::LocalCache cache("1001");
    const QString id = folder.addFile("a.docx", "one")->id;
    // This path is kept because the test later edits the local copy there, as a user would.
    const QString path = cache.fetch(*folder.file(id));

    folder.addVersion(id, "two", "Ada");
    // The copy has no changes of its own yet, so a fetch may replace its content with the newer
    // version. Asking for version 1 by number still gives the old content.
    EXPECT_EQ(test::readFile(cache.fetch(*folder.file(id))), "two");
    EXPECT_EQ(test::readFile(cache.fetch(*folder.file(id), 1)), "one");

    test::writeFile(path, "mine");
    folder.addVersion(id, "three", "Tomas");
    // The copy now differs from what was fetched, so fetching returns it as it is, though the
    // cloud has "three". Replacing it would lose the only copy of "mine".
    EXPECT_EQ(test::readFile(cache.fetch(*folder.file(id))), "mine");
    // Keeping the edited copy must not hide that the cloud has moved on: its item data marks it as
    // based on an older version.
    EXPECT_TRUE(cache.itemData(*cache.copyAt(path)).isOldVersion());
}

// A disk that takes no byte more, and one that takes too few for any of these files.
TEST_F(CloudFolder, WritesThatAFullDiskRefusesFailAndChangeNoFile)
{
    const cloud::LocalCache cache("1001");
    // Both contents, 513 and 600 bytes, are larger than the 300 bytes of the second round, so a
    // write there can begin but not end. That round shows whether a half-written file can take the
    // place of a whole one.
    const QString id = folder.addFile("a.docx", QByteArray(513, 'a'))->id;
    ASSERT_FALSE(cache.fetch(*folder.file(id)).isEmpty());
    // Gives the fetch under the limit something to write: without a newer version the existing
    // copy would already be up to date.
    ASSERT_TRUE(folder.addVersion(id, QByteArray(600, 'b'), "Tomas"));

    for (const qint64 room : {qint64(0), qint64(300)}) {
        const auto before = test::filesWithContent(test::homePath());
        bool moved = true;
        // Starts as a text that no failed fetch returns, so the check for an empty path below
        // cannot pass by default.
        QString fetched = "none";
        {
            // The limit lasts for this block only, so the comparison and the test's own output run
            // without it.
            const test::FileSizeLimit limit(room);
            moved = folder.moveFile(id, "100", {}, "b.docx");
            fetched = cache.fetch(*folder.file(id));
        }
        EXPECT_FALSE(moved) << room;
        EXPECT_EQ(fetched, QString()) << room;
        const auto after = test::filesWithContent(test::homePath());
        // Walks the files that existed before, so each must still be there with the same content.
        // Files that appeared meanwhile are not compared.
        for (auto file = before.cbegin(); file != before.cend(); ++file)
            EXPECT_EQ(after.value(file.key()), file.value()) << qPrintable(file.key()) << ' ' << room;
    }
    EXPECT_EQ(folder.file(id)->name(), "a.docx");
}

// A document of more than 2 GiB would otherwise read as empty, and be uploaded or hashed so.
TEST(CloudFiles, AFileThatDoesNotFitInMemoryCannotBeRead)
{
    EXPECT_EQ(cloud::readFile(test::writeFile(test::homePath("small.docx"), "abc")), "abc");
    // An empty file is a successful read of no bytes, which callers must be able to tell from
    // std::nullopt, a failed read.
    EXPECT_EQ(cloud::readFile(test::writeFile(test::homePath("empty.docx"), "")), QByteArray());
    // 3 GiB is 3221225472 bytes, more than the 2147483647 that an int can count, which is the size
    // type of Qt 5's QByteArray. The qint64 keeps the shift itself from overflowing, and a sparse
    // file takes hardly any room on the disk.
    EXPECT_EQ(cloud::readFile(test::writeSparseFile(test::homePath("large.docx"), qint64(3) << 30)), std::nullopt);
    EXPECT_EQ(cloud::readFile(test::homePath("missing.docx")), std::nullopt);
}

TEST_F(CloudFolder, ADescriptionWithATypingMistakeIsLeftAlone)
{
    EXPECT_TRUE(folder.description().isReadable());
    const QByteArray mistyped = R"({"offline": tru})";
    test::writeFile(folder.description().path(), mistyped);
    EXPECT_FALSE(folder.description().isReadable());
    // A write has to build on what the file holds. With nothing parsed to build on, it would
    // replace the user's whole text with a single key, so it is refused.
    EXPECT_FALSE(folder.description().setValue("offline", false));
    // Setting up the samples over an existing folder succeeds, yet it too must keep the mistyped
    // text byte for byte.
    EXPECT_TRUE(cloud::createSampleCloud(folder));
    EXPECT_EQ(test::readFile(folder.description().path()), mistyped);
    // Several calls above met the same unreadable text, but it is logged once and not once per
    // call.
    EXPECT_EQ(test::logged(folder.description().path() + " cannot be read"), 1) << test::logText();
}

TEST(CloudStores, AStoreWhoseFolderCannotBeMadeTakesNoWriteAndSaysWhyOnce)
{
    // No folder can be made below a path that is a file, so making "blocker/inner" fails whatever
    // the user's rights are.
    const QString blocker = test::writeFile(test::homePath("blocker"), "a file where a folder should be");
    const cloud::JsonStore store(blocker + "/inner/store.json");
    EXPECT_FALSE(store.setValue("key", "value"));
    EXPECT_EQ(test::readFile(blocker), "a file where a folder should be");
    EXPECT_EQ(test::logged("Could not make the folder " + blocker + "/inner"), 1) << test::logText();
    // The failed folder is the cause; a second message about the write would only repeat its
    // effect.
    EXPECT_EQ(test::logged("Could not write"), 0);
}

TEST_F(CloudFolder, ACopyRenamedWhileNobodyListenedIsStillTheCopy)
{
    const cloud::LocalCache cache("1001");
    const cloud::File file = folder.addFile("a.docx", "one").value();
    const QDir copyFolder = QFileInfo(cache.fetch(file)).dir();
    // Renamed directly on disk, so the cache gets no notice and has to work out the new name when
    // asked.
    ASSERT_TRUE(QFile::rename(copyFolder.filePath("a.docx"), copyFolder.filePath("b.docx")));

    ASSERT_TRUE(cache.copyAt(copyFolder.filePath("b.docx")));
    EXPECT_EQ(cache.copyAt(copyFolder.filePath("b.docx"))->fileId(), file.id);
    // The old path no longer leads to a copy, and the count below stays at one: the rename moved
    // the entry and did not add a second.
    EXPECT_FALSE(cache.copyAt(copyFolder.filePath("a.docx")));
    EXPECT_EQ(cache.copies().size(), 1);

    // With two files to choose from, or outside the cache, it is nobody's guess.
    ASSERT_TRUE(QFile::rename(copyFolder.filePath("b.docx"), copyFolder.filePath("c.docx")));
    // A second file in the copy's folder means that either could be the renamed one. Taking the
    // wrong one could send its content to the cloud under another file's id.
    test::writeFile(copyFolder.filePath("d.docx"), "d");
    EXPECT_FALSE(cache.copyAt(copyFolder.filePath("c.docx")));

    const QString uploaded = test::writeFile(test::homePath("Documents/e.docx"), "one");
    // A linked file lies in a folder of the user's own, where a new name next to a missing one
    // proves nothing, so its rename is not followed.
    ASSERT_TRUE(cache.link(uploaded, file));
    ASSERT_TRUE(QFile::rename(uploaded, test::homePath("Documents/f.docx")));
    EXPECT_FALSE(cache.copyAt(test::homePath("Documents/f.docx")));
}

TEST_F(CloudFolder, TheDescriptionIsReadAfreshUnlessAPassTakesItAsOneState)
{
    const cloud::JsonStore &description = folder.description();
    const auto rewrite = [&](const QByteArray &content) {
        // In place and at the same length, likely within the same instant: only the content tells them apart.
        QFile file(description.path());
        // Leaving the lambda closes the file and so flushes it; the bytes are on disk before the
        // next check. A failed ASSERT returns from the lambda only, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    };
    rewrite(R"({"offline": false})");
    EXPECT_FALSE(folder.isOffline());
    // The space before the brace pads this text to the 18 bytes of the one with "false", so the
    // file's size gives no hint of the change.
    rewrite(R"({"offline": true })");
    EXPECT_TRUE(folder.isOffline());
    {
        const cloud::JsonStore::Snapshot snapshot;
        EXPECT_TRUE(folder.isOffline());
        rewrite(R"({"offline": false})");
        // While the snapshot lives, the change made from outside stays unseen, so one pass cannot
        // act on two different states.
        EXPECT_TRUE(folder.isOffline());
        // The store's own write must build on the file as it is now, not on the snapshot, or it
        // would undo the change made from outside.
        ASSERT_TRUE(description.setValue("session/temporary", true));
        EXPECT_FALSE(folder.isOffline()) << "after a write of its own, a pass sees what the file says";
        EXPECT_TRUE(description.value("session/temporary").toBool());
    }
    rewrite(R"({"offline": true })");
    EXPECT_TRUE(folder.isOffline());
}

// Whoever follows the description from change to change is told where each change lay, while each lay in one entry
// and this process read each one: otherwise only the whole can tell.
TEST_F(CloudFolder, TheChangesOfTheDescriptionAreToldByWhereTheyLayWhileEachLayInOneEntry)
{
    const cloud::JsonStore &description = folder.description();
    const cloud::File first = folder.addFile("First.docx", "one").value();
    const cloud::File second = folder.addFile("Second.docx", "two").value();
    const auto writeElsewhere = [&](const std::function<void(QJsonObject &)> &change) {
        // Reading first makes each outside change start from the current text, so it differs from
        // it only by what `change` does.
        QJsonObject root = description.read();
        change(root);
        ASSERT_TRUE(cloud::writeFile(description.path(), QJsonDocument(root).toJson()));
    };
    const auto resize = [&](const cloud::File &file, int size) {
        writeElsewhere([&](QJsonObject &root) {
            QJsonObject files = root["files"].toObject();
            // Merging keeps the file's other attributes. Inserting the size alone would drop its
            // name and the rest.
            files.insert(file.id, cloud::merged(files[file.id].toObject(), {{"size", size}}));
            root.insert("files", files);
        });
    };
    using Changes = QList<QStringList>;

    const quint64 start = description.generation();
    resize(first, 5);
    // A generation marks a state of the description. Taking one after each change lets the checks
    // below ask for any stretch between them.
    const quint64 one = description.generation();
    resize(second, 6);
    const quint64 two = description.generation();
    EXPECT_EQ(description.changesBetween(start, one), (Changes{{"files", first.id}}));
    EXPECT_EQ(description.changesBetween(start, two), (Changes{{"files", first.id}, {"files", second.id}}));
    EXPECT_EQ(description.changesBetween(one, two), (Changes{{"files", second.id}}));
    // An empty list means that nothing changed, while std::nullopt means that the changes cannot
    // be told and the caller must look at the whole. Generations in the wrong order give the
    // latter.
    EXPECT_EQ(description.changesBetween(two, two), Changes{});
    EXPECT_EQ(description.changesBetween(two, one), std::nullopt);

    writeElsewhere([](QJsonObject &root) { root.insert("offline", true); });
    EXPECT_EQ(description.changesBetween(two, description.generation()), std::nullopt) << "a value of the root";
    const quint64 three = description.generation();
    ASSERT_TRUE(description.setValue(QString("files/%1/size").arg(first.id), 7));
    EXPECT_EQ(description.changesBetween(three, description.generation()), std::nullopt) << "a write of its own";
    const quint64 four = description.generation();
    // Neither the root value nor the store's own write spoils what follows: counted from a later
    // generation, changes are told by their place again.
    resize(second, 8);
    EXPECT_EQ(description.changesBetween(four, description.generation()), (Changes{{"files", second.id}}));
}

// Whoever reads the description while another process writes it in place gets it as it was, not half of it, until the
// writer closes it: what does not parse then is the writer's mistake, and says so.
TEST_F(CloudFolder, ADescriptionBeingWrittenInPlaceReadsAsItWasUntilItsWriterClosesIt)
{
    ASSERT_TRUE(folder.description().setValue("offline", true));
    EXPECT_TRUE(folder.isOffline());
    QFile file(folder.description().path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Put together the pieces read {"offline": false, "sess and so do not parse at any stage. A
    // reader going by the text alone would report a broken file three times.
    for (const QByteArray piece : {R"({"offl)", R"(ine": fa)", R"(lse, "sess)"}) {
        // Without the flush a piece could wait in QFile's buffer, and the reader would not meet
        // the half-written text at all.
        ASSERT_TRUE(file.write(piece) == piece.size() && file.flush());
        EXPECT_TRUE(folder.isOffline()) << "after " << piece.constData();
        EXPECT_TRUE(folder.description().isReadable());
    }
    file.close();
    // Once the writer has closed the file, the earlier "true" is no longer held on to, and the
    // description counts as unreadable.
    EXPECT_FALSE(folder.isOffline());
    EXPECT_FALSE(folder.description().isReadable());
    EXPECT_EQ(test::logged(folder.description().path() + " cannot be read"), 1) << test::logText();

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(file.write(R"({"offline": true})") > 0 && file.flush());
    file.close();
    // A valid text written later is picked up again, so one broken write does not stick.
    EXPECT_TRUE(folder.isOffline());
}

TEST_F(CloudFolder, AnAccountSeesItsOwnSpacesItsTeamsItsCompanyAndWhatItOwns)
{
    const cloud::Account ada = folder.account("1001").value();
    const cloud::Account tomas = folder.account("2001").value();
    // Each row is added with its own space and owner, and either can make it visible. Handbook.pdf
    // and Terms.docx lie in the same space 400; only the owner differs, and that alone shows the
    // second to account 1001.
    const struct
    {
        const char *name;
        const char *groupId;
        const char *ownerId;
        bool seenByAda;
        bool seenByTomas;
    } cases[] = {
        {"Plan.docx", "100", "1001", true, false},     // Ada's own space
        {"Salaries.xlsx", "900", "1001", true, false}, // Ada's secret folder
        {"Work.docx", "200", "2001", false, true},     // Tomas's own space in the company
        {"Kick-off.pptx", "300", "2001", true, true},  // a team's space
        {"Handbook.pdf", "400", "2001", false, true},  // the company's space
        {"Terms.docx", "400", "1001", true, true},     // there too, but Ada owns it
    };
    for (const auto &file : cases) {
        const cloud::File added =
            folder.addFile(file.name, "x", {{"groupId", file.groupId}, {"ownerId", file.ownerId}}).value();
        EXPECT_EQ(cloud::isVisibleTo(folder, added, ada), file.seenByAda) << file.name;
        EXPECT_EQ(cloud::isVisibleTo(folder, added, tomas), file.seenByTomas) << file.name;
        // An account without an id or groups sees none of the files.
        EXPECT_FALSE(cloud::isVisibleTo(folder, added, cloud::Account())) << file.name;
    }
}

// An attribute read as a number takes a whole number without a variant: any value reads as the variant rounds it.
TEST(CloudEntries, ANumberReadsAsTheVariantRoundsIt)
{
    // The list covers both signs, halves, values beyond qint64 and the edge of what a double holds
    // exactly: 9007199254740992 is 2^53, and the next whole number, ending in 3, fits only an
    // integer. Texts, booleans, null and containers follow.
    const QJsonValue values[] = {3,
                                 -7,
                                 3.0,
                                 2.5,
                                 -2.5,
                                 1e300,
                                 -1e300,
                                 9007199254740992.0,
                                 9007199254740994.0,
                                 QJsonValue(qint64(9007199254740993)),
                                 QJsonValue(std::numeric_limits<qint64>::max()),
                                 "12",
                                 " 12",
                                 "1.5",
                                 true,
                                 false,
                                 QJsonValue::Null,
                                 QJsonValue::Undefined,
                                 QJsonArray{1},
                                 QJsonObject{{"a", 1}}};
    for (const QJsonValue &value : values) {
        const cloud::File file{{"1", {{"size", value}}}};
        // As it is kept in an object.
        const qint64 rounded = file.attributes.value("size").toVariant().toLongLong();
        EXPECT_EQ(file.size(), rounded) << qPrintable(QJsonDocument(QJsonArray{value}).toJson());
        EXPECT_EQ(file.number(QString("size")), rounded);
    }
}
