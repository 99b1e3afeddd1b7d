/*
 * Checks how the runtime reads and writes its configuration: settings files, module groups,
 * switches, the cloud store, and the language, capabilities and cloud folders that follow from
 * them. A test puts its input in place through the settings classes or the test helpers, then
 * queries the runtime and compares the answers. Order matters within a test, since a later write
 * changes what the same query returns.
 */
#include "support/config.h"
#include "support/files.h"
#include "support/testing.h"

#include "runtime/i18n.h"
#include "runtime/kcc.h"
#include "runtime/settings.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"

#include <QCoreApplication>

#include <functional>
#include <thread>

using namespace nxl;

TEST(Settings, KeepTheirOwnGroupsAndSurviveARestart)
{
    const QDate day(2026, 3, 1);
    {
        KTYXCloudSettings settings;
        settings.beginGroup("limitGuide");
        settings.setValue("date", day);
        // The comma, the quotes and the non-Latin character each need quoting or escaping in an
        // INI file.
        settings.setValue("name", "a, \"b\" 云");
        EXPECT_EQ(KTYXCloudSettings().value("limitGuide/date"), day);
        EXPECT_FALSE(KPluginsSettings().contains("limitGuide/date"));
    }

    // A file that this process has never read.
    EXPECT_TRUE(test::settingsWritten(KTYXCloudSettings().fileName()));
    // The copy comes before the change of KNUBO_HOME, while fileName() still names the first file.
    // Objects made afterwards open the copy and must parse its bytes.
    test::writeFile(test::homePath("next/settings/tyxcloud.ini"), test::readFile(KTYXCloudSettings().fileName()));
    qputenv("KNUBO_HOME", test::homePath("next").toLocal8Bit());
    EXPECT_EQ(KTYXCloudSettings().value("limitGuide/date").toDate(), day);
    EXPECT_EQ(KTYXCloudSettings().value("limitGuide/name").toString(), "a, \"b\" 云");
}

// Each kind of settings file, with more in it than a disk with room for 1 KB takes. The last one keeps its object, so
// that its write comes in the next turn of the event loop.
TEST(Settings, AFullDiskLeavesEveryFileAsItWas)
{
    const std::vector<std::pair<QString, std::function<QByteArray(const QString &)>>> writes{
        {KTYXCloudSettings().fileName(),
         [](const QString &key) {
             KTYXCloudSettings().setValue(key, "new");
             return test::readFile(KTYXCloudSettings().fileName());
         }},
        {KCommonSettings().fileName(),
         [](const QString &key) {
             KCommonSettings().remove(key);
             return test::readFile(KCommonSettings().fileName());
         }},
        {configPath(ConfigFile::Cloud),
         [](const QString &key) {
             kcc::setValue(key, "new");
             return test::readFile(configPath(ConfigFile::Cloud));
         }},
        {KPluginsSettings().fileName(),
         [](const QString &key) {
             KPluginsSettings settings;
             settings.setValue(key, "new");
             QCoreApplication::sendPostedEvents(); // the write of the next turn of the event loop
             return test::readFile(settings.fileName());
         }},
    };
    for (const auto &[path, write] : writes) {
        {
            CheckedSettings settings(path);
            // The values alone take 100 * 32 = 3200 bytes. Even the write that removes a key has
            // 99 * 32 = 3168 left to store, well over the limit of 1024.
            for (int key = 0; key < 100; ++key)
                settings.setValue(QString("group/key%1").arg(key), QString(32, 'v'));
        }
        const QByteArray earlier = test::readFile(path);
        QByteArray written;
        {
            const test::FileSizeLimit limit(1024);
            // The write reads the file back while the limit holds; the second read below, after
            // the limit is lifted, would also show a write that came late.
            written = write("group/key0");
        }
        EXPECT_EQ(written, earlier) << qPrintable(path);
        EXPECT_EQ(test::readFile(path), earlier) << qPrintable(path);
    }
}

TEST(Modules, AreSupportedByTheirGroupAndCanBeSwitchedOff)
{
    test::writeFile(configPath(ConfigFile::Modules), "[Account]\nenabled=false\n[Tooltip]\ncloudPath=true\n");
    // This must keep the modules file that is already there: CloudDocs, which a new folder gets in
    // the next test, stays off. Tooltip has no "enabled" key and still counts as enabled.
    installDefaultConfiguration();

    EXPECT_TRUE(kcmc::support("Account"));
    EXPECT_FALSE(kcmc::enable("Account"));
    EXPECT_TRUE(kcmc::enable("Tooltip"));
    EXPECT_TRUE(kcmc::boolValue("Tooltip", "cloudPath"));
    EXPECT_FALSE(kcmc::boolValue("Tooltip", "other"));
    EXPECT_FALSE(kcmc::enable("CloudDocs"));
}

TEST(Modules, ANewDataFolderGetsTheStandardEdition)
{
    EXPECT_FALSE(kcmc::support("CloudDocs"));
    installDefaultConfiguration();
    EXPECT_TRUE(kcmc::enable("CloudDocs"));
    EXPECT_TRUE(kcmc::boolValue("CloudSwitch", "win32"));
}

TEST(Switches, ProductAndUserEachComeFirstInTheirOwnQuery)
{
    const product::NXLRegInfo location{"Zentrova", "TYXCloud", {"usercenter"}};
    EXPECT_TRUE(product::getFuncRegSwitchState("check", true, location));

    test::setSwitch("check", false);
    EXPECT_FALSE(product::getFuncRegSwitchState("check", true, location));

    // Product and user now disagree, false against true. Each query below is given the default
    // opposite to the answer it expects, so a default returned by mistake fails the test.
    test::setCloudSetting("usercenter/check", true);
    EXPECT_TRUE(product::getFuncRegSwitchState("check", false, location));
    EXPECT_FALSE(product::getFuncSwitchState("check", true, location));
}

TEST(CloudStore, LosesNoWriteOfSeveralThreads)
{
    constexpr int kWriters = 4;
    constexpr int kValues = 5;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([writer] {
            for (int i = 0; i < kValues; ++i)
                kcc::setValue(QString("tyxoffice/common/w%1_%2").arg(writer).arg(i), i);
        });
    }
    // Destroying a jthread joins it, so all writers are done before the count. Their keys are
    // distinct, 4 * 5 = 20, and a lost write leaves fewer.
    writers.clear();
    EXPECT_EQ(kcc::KCCCommonSettings().childKeys().size(), kWriters * kValues);
}

TEST(Edition, LanguageAndCapabilitiesFollowTheProductFile)
{
    EXPECT_EQ(i18n::languages().join(' '), "en_US en");
    EXPECT_TRUE(i18n::internationalUi(true));
    EXPECT_TRUE(zullite::isSupported(zullite::CloudDocuments));

    // "zh-CN" becomes zh_CN, then zh, ahead of the en_US and en that stand alone without the file.
    // The given mask replaces the default capabilities, so CloudDocuments goes.
    test::writeFile(configPath(ConfigFile::Product), "[ui]\nlanguage=zh-CN\n[edition]\ncapabilities=0x40000\n");
    EXPECT_EQ(i18n::languages().join(' '), "zh_CN zh en_US en");
    EXPECT_FALSE(i18n::internationalUi(true));
    EXPECT_TRUE(zullite::isSupported(zullite::CollaborationService));
    EXPECT_FALSE(zullite::isSupported(zullite::CloudDocuments));
}

TEST(CloudFiles, LieBelowAUsersRoots)
{
    test::setCloudSetting("usercenter/7/cacheFileRoot", "/data/cache/");
    // An empty root must match nothing; taken as a prefix, it would match every path.
    test::setCloudSetting("usercenter/7/syncFileRoot", "");
    test::setCloudSetting("usercenter/7/localSyncFolders", QStringList{"/work", "/notes"});

    EXPECT_TRUE(zullite::checkIsCloudFile("/data/cache/1/a.docx"));
    // "/data/cache2" shares the root's letters but not its folder, and the ".." leads out to
    // /data/a.docx. "/notes" is a sync folder, which the other query answers for.
    for (const char *path : {"/data/cache2/a.docx", "/data/cache/../a.docx", "/notes/a.docx", ""})
        EXPECT_FALSE(zullite::checkIsCloudFile(path)) << path;
    EXPECT_TRUE(zullite::checkIsSyncFolderFile("/notes/a.docx"));
}
