/*
 * Checks the reading-mode tag, one byte in shared memory under a key made from the document's
 * path, and the calls by name that set and read it. The tests write through the add-in and look at
 * the memory directly, as another process would. Later ones go through officeSpaceNotify(), which
 * finds the document by its id, and follow the tag through renaming, closing and loading.
 */
#include "support/linkedaddin.h"
#include "support/suite.h"

#include <QCryptographicHash>
#include <QSharedMemory>

namespace {

using test::Values;

// The path is hashed exactly as spelled, so the same path in lower case gives another key and
// finds no tag.
QString keyOf(const QString &path)
{
    return "_#_READINGMODE_KEY_" + QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex() + "_#_";
}

/// The tag's byte; -1 when there is no tag.
int tagOf(const QString &path)
{
    // Attaching fails when no such segment exists. The local object detaches on return, so looking
    // at a tag doesn't keep it alive.
    QSharedMemory memory(keyOf(path));
    return memory.attach() ? *static_cast<const char *>(memory.constData()) : -1;
}

// The filePath is a fixed text and not the document's real path; the docId picks the document, and
// answers echo the filePath.
Values callOn(const KZephTyxSubPage *document, const QString &method, const QString &onReadingMode = {})
{
    return {{"method", method},
            {"filePath", "/docs/Plan.docx"},
            {"docId", QString::number(document->documentID())},
            {"onReadingMode", onReadingMode}};
}

TEST(ReadingModeTag, ExistsFromTheFirstTrueUntilItIsCleared)
{
    test::Suite suite;
    test::LinkedAddin addin;
    const QString path = test::homePath("Plan.docx");
    const auto write = [&](const QString &mode) {
        return addin->writeReadingModeTag({{"filePath", path}, {"readingMode", mode}});
    };
    const Values written{{"result", "true"}};

    EXPECT_EQ(addin->writeReadingModeTag({{"readingMode", "true"}}), Values());
    // A false value creates no tag where there is none, but the later 0 overwrites an existing one
    // with 0. Any other word, such as yes, is stored as 1.
    EXPECT_EQ(write("FALSE"), Values());
    EXPECT_EQ(tagOf(path), -1);

    EXPECT_EQ(write("yes"), written);
    EXPECT_EQ(tagOf(path), 1);
    EXPECT_EQ(tagOf(path.toLower()), -1);
    EXPECT_EQ(write("0"), written);
    EXPECT_EQ(tagOf(path), 0);

    addin->clearReadingModeTag({{"filePath", path}});
    // Clearing a second time must do no harm.
    addin->clearReadingModeTag({{"filePath", path}});
    EXPECT_EQ(tagOf(path), -1);

    write("1");
    addin.free();
    EXPECT_EQ(tagOf(path), -1);
}

TEST(ReadingModeTag, FollowsTheDocumentThatIsInReadingMode)
{
    test::Suite suite;
    test::LinkedAddin addin;
    KZephTyxSubPage *document = suite.openCloud();
    const QString path = document->getDocPath();
    const QString renamed = path + ".docx";

    EXPECT_TRUE(addin->officeSpaceNotify(callOn(document, "setFileReadingModeTag", "true")));
    EXPECT_EQ(tagOf(path), 1);

    // Renaming moves the tag: it goes from the old key and appears under the new one.
    document->setDocPath(renamed);
    EXPECT_EQ(tagOf(path), -1);
    EXPECT_EQ(tagOf(renamed), 1);

    document->close();
    test::settle();
    EXPECT_EQ(tagOf(renamed), -1);
}

TEST(OfficeSpaceCalls, WaitForALoadingDocumentAndTheNewestWins)
{
    test::Suite suite;
    test::LinkedAddin addin;
    const KZephTyxSubPage *other = suite.openLocal();
    KZephOpenRequest request;
    request.filePath = test::writeFile(test::homePath("Plan.docx"), "Plan");
    KZephTyxSubPage *document = suite.addLoadingDocument(request);
    QList<Values> answers;
    QObject::connect(document, &KZephTyxSubPage::knubodlgCalled, [&](const QString &method, const Values &args) {
        if (method == "getFileReadingModeTagResult")
            answers.append(args);
    });

    addin->officeSpaceNotify(callOn(document, "setFileReadingModeTag", "true"));
    // This call replaces the waiting one. After loading, just the query runs, and it reports false
    // because the earlier request to set the tag was dropped.
    addin->officeSpaceNotify(callOn(document, "getFileReadingModeTag"));
    EXPECT_TRUE(answers.isEmpty());

    document->load();
    document->queryDocInfo();
    test::settle();
    EXPECT_THAT(answers, testing::ElementsAre(Values{{"filePath", "/docs/Plan.docx"}, {"onReadingMode", "false"}}));
    EXPECT_FALSE(other->isCloudFileOnReadingMode());
}

TEST(OfficeSpaceCalls, OnlyTheObjectsOwnSlotsCanBeNamed)
{
    test::Suite suite;
    test::LinkedAddin addin;
    // The name deleteLater is a slot that every QObject inherits; calling it by name would destroy
    // the object.
    for (const char *method : {"", "unknown", "deleteLater", "dispatch"})
        EXPECT_FALSE(addin->officeSpaceNotify({{"method", method}})) << method;
}

} // namespace
