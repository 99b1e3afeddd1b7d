#include "opening/clouddocspagepreload.h"
#include "plugins/installation.h"

#include "runtime/kcc.h"
#include "support/config.h"
#include "support/dralvex.h"
#include "support/suite.h"

namespace {

struct CloudDocsPagePreload : testing::Test
{
    static void enable(const QStringList &triggers = {})
    {
        QJsonObject config{{"enabled", true}};
        for (const QString &trigger : triggers)
            config[trigger] = true;
        test::setConfigItem("60/57911", config);
        test::supportModules({"EnableCloudDocsPagePrecreated"});
    }

    /// The pages for online documents that there are afterwards.
    QList<KZephPage *> preload(const QString &fileId, const QString &fileName, const QString &entry = "other")
    {
        kclouddocspagepreload::preloadCloudDocsPage(page,
                                                    {{"fileId", fileId}, {"fileName", fileName}, {"entry", entry}});
        QList<KZephPage *> online;
        for (KZephPage *candidate : suite.window()->centralArea()->pages()) {
            if (candidate->widgetType() == KZephPluginWidget::DocsPreview)
                online << candidate;
        }
        return online;
    }

    static bool isUnused(const KZephPage *page) { return page->property("is_unuse_precreated").toBool(); }

    test::Suite suite;
    QWidget *page = suite.openLocal()->page();
};

TEST_F(CloudDocsPagePreload, NothingHappensWithoutConfiguration)
{
    test::supportModules({"EnableCloudDocsPagePrecreated"});
    EXPECT_EQ(preload("501", "Notes.vpg").size(), 0);
}

TEST_F(CloudDocsPagePreload, TheAddOnTakesThePlaceOfAPage)
{
    enable({"triggered_cefpreload_enabled"});
    test::installOptionalPlugins();
    EXPECT_EQ(preload("501", "Notes.vpg").size(), 0);
    EXPECT_EQ(qApp->property("preloadedContainer").toString(), "cloudDocsPreCreateBrowser");
}

TEST_F(CloudDocsPagePreload, AnOnlineDocumentGetsOnePage)
{
    enable();
    EXPECT_EQ(preload("501", "Notes.vpg", "AreaType_FileName").size(), 0);
    EXPECT_EQ(preload("501", "Notes.vpg", "AreaType_None").size(), 0);
    EXPECT_EQ(preload("501", "Notes.VPG").size(), 0);
    EXPECT_EQ(preload("501", "Plan.docx").size(), 0);

    const QList<KZephPage *> pages = preload("501", "Notes.vpg");
    ASSERT_EQ(pages.size(), 1);
    pages[0]->setProperty("File_ID", "501");
    EXPECT_EQ(preload("501", "Notes.vpg"), pages);
    EXPECT_EQ(test::logged("already existed, fileId: 501"), 1);
}

TEST_F(CloudDocsPagePreload, APrecreatedPageWaitsForACoEditedDocument)
{
    enable({"triggered_precreated_page_enabled"});
    const QList<KZephPage *> pages = preload("501", "Notes.vpg", "areatype_none");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(preload("502", "Plan.docx"), pages);
    EXPECT_TRUE(isUnused(pages[0]));

    nxl::kcc::setValue("tyxoffice/plugins/kclouddocs/file_collaration_state", R"({"502": true})");
    EXPECT_EQ(preload("502", "Plan.docx"), pages);
    EXPECT_FALSE(isUnused(pages[0]));
}

} // namespace
