// The tag checks against the real sync process.

#include "core/finalfiletag.h"
#include "core/onlinemodetag.h"
#include "e2e/fixture/desktop.h"

namespace {

// Runs three checks on one file and gathers their answers as text. The desktop comes first among
// the members, so it outlives the tags and the spies that watch them.
class RealTagChecks : public testing::Test
{
protected:
    void start(const cloud::File &file)
    {
        EXPECT_TRUE(finalFile.startCheckFinalFileTag(7, file.id));
        EXPECT_TRUE(onlineMode.startCheckOnlineModeTag(7, file.id, file.name(), {}));
        EXPECT_TRUE(onlineMode.startCheckOnlineModeGroupTag(nullptr, 7, file.id, file.name(), {}));
    }

    /// The two flags of the final-file, the online-mode and the group answer.
    QString answers()
    {
        QStringList flags;
        // The spies are read in a fixed order, so the text doesn't depend on which answer arrives
        // first.
        for (QSignalSpy *spy : {&finalAnswers, &onlineAnswers, &groupAnswers}) {
            if (!test::waitUntil([&] { return !spy->isEmpty(); }))
                return "no answer";
            // Taking the answer out leaves the spy empty for a second start() in the same test.
            const QVariantList answer = spy->takeFirst();
            flags << answer[1].toString() + '/' + answer[2].toString();
        }
        return flags.join(' ');
    }

    test::Desktop desktop{test::Desktop::NoAddin};
    KZephDocFinalFileTag finalFile;
    KZephDocOnlineModeTag onlineMode;
    QSignalSpy finalAnswers{&finalFile, &KZephDocFinalFileTag::finalFileTagCheckResult};
    QSignalSpy onlineAnswers{&onlineMode, &KZephDocOnlineModeTag::onlineModeTagCheckResult};
    QSignalSpy groupAnswers{&onlineMode, &KZephDocOnlineModeTag::onlineModeGroupTagCheckResult};
};

TEST_F(RealTagChecks, AnswerWhatTheCloudHolds)
{
    start(desktop.addFile("Final.docx", "", {{"groupId", "400"}, {"finalFile", true}}));
    // In the first two pairs the first flag is true when the check went through. The group's pair
    // is the other way round: its first flag turns true when the process is killed.
    EXPECT_EQ(answers(), "true/true true/false false/false");

    desktop.describe("groups/400/onlineMode", true);
    start(desktop.addFile("Online.docx", "", {{"groupId", "400"}, {"onlineMode", true}}));
    EXPECT_EQ(answers(), "true/false true/true false/true");
}

TEST_F(RealTagChecks, EndWhenTheSyncProcessIsKilled)
{
    // The long delays hold the answers back, so that the kill falls while the calls are still
    // open. Each check must then end with an answer of its own instead of waiting for ever.
    desktop.delay("batchQueryFilesTags", 1h);
    desktop.delay("getShareFolderMultiEditState", 1h);
    start(desktop.addFile("Final.docx", "", {{"groupId", "400"}, {"finalFile", true}}));
    desktop.roundTrip();

    desktop.killSyncProcess();
    EXPECT_EQ(answers(), "false/false false/false true/false");
}

} // namespace
