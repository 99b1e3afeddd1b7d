// A name that the host is asked to open, looked for among the cloud's documents: told at once why they are not listed,
// or opened once a listing comes, however long that takes.

#include "e2e/fixture/desktop.h"
#include "host/documents.h"
#include "os/namedmutex.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"

#include <csignal>

namespace {

using handover::Fate;
using handover::Told;
using test::waitUntil;

/// Names opened in their turn, and what the host has told of them so far.
struct Opening
{
    QList<Told> told;

    Opening(KZephMainWindow *window, const QStringList &names)
    {
        openInTurn(window, names, [this](const QString &, const Told &fate) { told << fate; });
    }
};

CloudListing listingOf(const test::Desktop &desktop)
{
    return CloudListingWatch::of(desktop.window())->listing();
}

TEST(OpenByName, ANameOfTheCloudIsToldAtOnceWhyItIsNotLookedFor)
{
    using Outage = test::Desktop::Outage;
    test::Desktop desktop;
    desktop.addFile("Plan.docx");
    ASSERT_TRUE(waitUntil([&] { return !desktop.window()->startPage()->cloudEntries().isEmpty(); }));
    const QString description = desktop.cloud().description().path();
    const struct
    {
        const char *why;
        Outage outage;
        Told told;
    } cases[] = {
        {"signed out", Outage::SignedOut, {Fate::SignedOut}},
        {"stopped", Outage::SyncStopped, {Fate::SyncStopped}},
        {"unreadable",
         Outage::Unreadable,
         {Fate::Unreadable,
          "The sync data file " + description + " cannot be read. Repair or remove it, then try again."}},
    };
    for (const auto &[why, outage, told] : cases) {
        SCOPED_TRACE(why);
        desktop.cause(outage);
        ASSERT_TRUE(waitUntil([&] { return listingOf(desktop) != CloudListing::Listed; }));
        const Opening opening(desktop.window(), {"Plan"});
        EXPECT_EQ(opening.told, QList<Told>{told});

        desktop.mend(outage);
        ASSERT_TRUE(waitUntil([&] { return listingOf(desktop) == CloudListing::Listed; }));
        EXPECT_EQ(Opening(desktop.window(), {"Plan", "No such thing"}).told,
                  (QList<Told>{{Fate::Opened}, {Fate::NotFound}}));
    }
}

// A sync process that waits for its predecessor to let go of the data folder comes up once that has ended, however
// long that takes: the names wait for it, past any bound that a clock would set.
TEST(OpenByName, ANameWaitsForASyncProcessThatWaitsForItsPredecessorHoweverLong)
{
    test::Desktop desktop;
    desktop.addFile("Plan.docx");
    const std::unique_ptr<os::NamedMutex> earlier = desktop.startSyncProcessBehindAnEndedHost();

    const Opening opening(desktop.window(), {"Plan", "No such thing"});
    test::advance(3 * CloudListingWatch::kMostListingWait);
    EXPECT_TRUE(opening.told.isEmpty());
    EXPECT_EQ(listingOf(desktop), CloudListing::Coming);

    earlier->unlock();
    EXPECT_TRUE(waitUntil([&] { return opening.told.size() == 2; }));
    EXPECT_EQ(opening.told, (QList<Told>{{Fate::Opened}, {Fate::NotFound}}));
}

// The one bound: a sync process that has connected, and does not list the cloud.
TEST(OpenByName, AListingThatAConnectedSyncProcessNeverGivesIsGivenUpAndSaidSo)
{
    test::Desktop desktop;
    desktop.addFile("Plan.docx");
    desktop.delay("listCloudFiles", 24h);
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    ASSERT_EQ(listingOf(desktop), CloudListing::Coming);

    const Opening opening(desktop.window(), {"Plan"});
    test::advance(CloudListingWatch::kMostListingWait - 1s);
    EXPECT_TRUE(opening.told.isEmpty());
    test::advance(2s);
    EXPECT_EQ(opening.told, QList<Told>{{Fate::Unlisted}});
}

TEST(OpenByName, WhereTheListingStandsFollowsWhatTheHostKnows)
{
    using Reach = KZephStartPage::CloudReach;
    const struct
    {
        ListingFacts facts;
        CloudListing listing;
    } cases[] = {
        {{Reach::Listed, true, true, false}, CloudListing::Listed},
        {{Reach::Listed, false, false, false}, CloudListing::Stopped},
        {{Reach::SignedOut, true, true, true}, CloudListing::SignedOut},
        {{Reach::Refused, true, true, false}, CloudListing::Unreadable},
        {{Reach::Starting, true, false, false}, CloudListing::Coming},
        {{Reach::Starting, true, false, true}, CloudListing::Coming},
        {{Reach::Starting, true, true, false}, CloudListing::Coming},
        {{Reach::Starting, true, true, true}, CloudListing::Unanswered},
        {{Reach::Stopped, true, false, false}, CloudListing::Coming},
        {{Reach::Stopped, false, false, false}, CloudListing::Stopped},
    };
    for (const auto &[facts, listing] : cases)
        EXPECT_EQ(cloudListingOf(facts), listing) << int(facts.reach) << facts.running << facts.connected;
}

} // namespace
