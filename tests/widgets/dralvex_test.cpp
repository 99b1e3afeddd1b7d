/*
 * Feeds config entries to the KDralvex singleton through the test support and checks the values it
 * serves and the slots it calls. Watcher records each call it gets, so a test can compare the
 * order and number of notices.
 */
#include "support/dralvex.h"
#include "support/testing.h"

#include <QJsonArray>

namespace {

using Change = QPair<qint64, qint64>;

class Watcher : public QObject
{
    Q_OBJECT

public:
    QList<Change> changes;
    QList<qint64> loadedProjects;
    int loads = 0;

public slots:
    void onChanged(qint64 project, qint64 item) { changes.append({project, item}); }
    void onProjectLoaded(qlonglong project) { loadedProjects.append(project); }
    void onLoaded() { ++loads; }
};

// The leading 1 is what Qt's SLOT() puts before a slot's signature.
constexpr char kOnChanged[] = "1onChanged(qint64, qint64)";

} // namespace

TEST(Dralvex, ServesTypedValuesAndRecordStates)
{
    // The second record holds only $ keys: they set its state and do not appear among its values.
    test::writeConfigEntry("60/7", QJsonArray{QJsonObject{{"on", true}, {"list", QJsonArray{1.5, QJsonValue()}}},
                                              QJsonObject{{"$enabled", false}, {"$expired", true}}});
    const KDralvex *client = KDralvex::getInstance();

    EXPECT_FALSE(client->getData(7));
    const QList<KDralvexDataPtr> records = client->getData(60, 7)->children();
    ASSERT_EQ(records.size(), 2);
    const KDralvexValueMap values = records[0]->values();
    EXPECT_TRUE(values["on"]->boolean);
    EXPECT_EQ(values["list"]->array[0]->number, 1.5);
    // A JSON null keeps its place in the list as an empty entry.
    EXPECT_FALSE(values["list"]->array[1]);
    EXPECT_TRUE(records[0]->isEnabled() && !records[0]->isExpired());
    EXPECT_TRUE(!records[1]->isEnabled() && records[1]->isExpired());
    EXPECT_TRUE(records[1]->values().isEmpty());
}

TEST(Dralvex, TellsLivingWatchersOfTheirOwnItems)
{
    KDralvex *client = KDralvex::getInstance();
    Watcher watcher;
    client->addWatch(7, &watcher, kOnChanged);
    client->addWatch(60, 7, &watcher, kOnChanged);
    client->addWatch(60, 7, &watcher, kOnChanged);
    // This watcher dies with the statement, so the later changes to item 7 must not be delivered
    // to it.
    client->addWatch(7, std::make_unique<Watcher>().get(), kOnChanged);

    test::setConfigItem("7", {{"a", 1}});
    test::setConfigItem("60/7", {{"a", 1}});
    test::setConfigItem("60/8", {{"a", 1}});
    client->removeWatch(7, &watcher, kOnChanged);
    test::setConfigItem("7", {{"a", 2}});

    // An item without a project reports project 0. The doubled watch on 60/7 counts once, 60/8 has
    // no watch, and the second change to 7 comes after removeWatch.
    EXPECT_EQ(watcher.changes, (QList<Change>{{0, 7}, {60, 7}}));
}

TEST(Dralvex, KeepsItsItemsWhileTheFileIsBroken)
{
    test::setConfigItem("7", {{"a", 1}});

    test::writeFile(test::homePath("config/dralvex.json"), R"({"7": )");
    KDralvex::getInstance()->reload();

    EXPECT_TRUE(KDralvex::getInstance()->getData(7));
}

TEST(Dralvex, AnnouncesTheEndOfLoadingOnce)
{
    test::setConfigLoading(true);
    test::setConfigItem("7", {{"a", 1}});
    KDralvex *client = KDralvex::getInstance();
    Watcher watcher;
    client->addInitFinishedWatch(&watcher, "1onLoaded()");
    // The slot is declared with qlonglong but named here with qint64, two spellings of one type.
    client->addInitFinishedWatch(128, &watcher, "1onProjectLoaded(qint64)");
    EXPECT_FALSE(client->hasInitFinished());
    EXPECT_FALSE(client->getData(7));

    // Loading ends twice here, yet each watch below is called once.
    for (const bool loading : {false, true, false})
        test::setConfigLoading(loading);

    EXPECT_TRUE(client->getData(7));
    EXPECT_EQ(watcher.loads, 1);
    EXPECT_EQ(watcher.loadedProjects, QList<qint64>{128});
}

#include "dralvex_test.moc"
