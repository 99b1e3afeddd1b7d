#include "loading/links.h"

#include "loadingfixture.h"
#include "runtime/zullite.h"
#include "shell/addin.h"
#include "shell/centralarea.h"
#include "shell/clouddocspage.h"
#include "shell/coreapplication.h"
#include "shell/domainmgr.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"
#include "support/config.h"
#include "support/testing.h"

namespace {

LoadingInfoV2 pageOf(const QString &fileName)
{
    LoadingInfoV2 page;
    page.fileName = fileName;
    page.cloudFileInfo.fileId = "501";
    return page;
}

QString start(const QString &address, const QString &query)
{
    return "plugin://pageCloudDocs?url=" + address + "&base64url=" + (address + query).toUtf8().toBase64();
}

TEST(LoadingLinks, EachLinkKeepsItsOwnOrder)
{
    const QString address = "https://docs.knubo.example/p/501";
    const QString file = "&fileid=501&downprohibited=1&suffix=docx&filename=Plan.docx";
    LoadingInfoV2 page = pageOf("Plan.docx");
    EXPECT_EQ(loading::onlineDocumentLink(page, false), start(address, "?pcEnter=joinonline") + file);
    EXPECT_EQ(loading::deniedDownloadLink(page, std::nullopt), "plugin://pageCloudDocs?url=" + address + file);

    page.cloudVersion = 7;
    page.openCommand = "sharepanel_invite_all";
    EXPECT_EQ(loading::onlineDocumentLink(page, true),
              start(address, "?pcEnter=documentfinal") + file + "&cmd=invite_all&version=7");
    EXPECT_EQ(loading::deniedDownloadLink(page, loading::OpenOrigin{"home", "12", 2}),
              start(address, "?from=home&startTime=12&edit_by_local_tyx=tyxweb") + "&version=7" + file);
}

TEST(LoadingLinks, AFileNameAddsNoParameters)
{
    for (const char *name : {"a&cmd=x.docx", "a.docx&cmd=x", "100%2 &version=3.docx"}) {
        for (const QString &link :
             {loading::onlineDocumentLink(pageOf(name), false), loading::deniedDownloadLink(pageOf(name), {})}) {
            EXPECT_FALSE(link.contains("&cmd=") || link.contains("&version=")) << qPrintable(link);
            EXPECT_EQ(CloudDocsLink::parse(link).value().fileName, name);
        }
    }
}

TEST(LoadingLinks, TheAddressFollowsTheEdition)
{
    const auto addresses = [page = pageOf("Plan.docx")] {
        const auto hostOf = [](const QString &link) { return CloudDocsLink::parse(link)->url.section('?', 0, 0); };
        return QStringList{hostOf(loading::onlineDocumentLink(page, false)),
                           hostOf(loading::deniedDownloadLink(page, {}))};
    };
    const QString onDrive = "https://drive.knubo.example/view/p/501";

    test::setIntranet(true);
    test::supportModules({"IntranetVersion"});
    EXPECT_THAT(addresses(), testing::ElementsAre("https://docs.knubo.example/p/501", onDrive));

    test::supportModules({"CommondDriveDomain"});
    test::setCapability(zullite::CollaborationService);
    EXPECT_THAT(addresses(), testing::ElementsAre(onDrive, "https://vdrive.knubo.example/p/501"));
}

TEST(LoadingLinks, AFailedPageOpensOnlineInItsOwnWindow)
{
    test::Loading loading(test::Loading::ErrorPageButtons);
    const QPointer plan(loading.open());
    loading.refuse("501", {{"error_code", "6"}});
    test::advance(2s);
    KZephMainWindow other;

    loading.view().click("open online");
    test::settle();
    EXPECT_FALSE(plan);
    EXPECT_EQ(loading.window()->centralArea()->currentPage()->property("File_ID"), "501");
    EXPECT_EQ(test::lastEvent("doc_open_online")["action"], "click");
}

TEST(LoadingLinks, TheLightWindowGivesItsPageUpForTheLocalFile)
{
    test::Loading loading;
    const QString path = test::homePath("Plan.docx");
    test::writeFile(path, "Local");
    KZephCentralArea *area = loading.window()->centralArea();
    const QPointer online(area->addBrowserPage("https://docs.knubo.example/p/501"));
    auto *owner = new QWidget(online);
    auto *window = qobject_cast<KZephWindowLoadingWidgetV2 *>(NuboDlgAddin::instance().createLoadingWidgetNew(
        owner, "Plan", "docx", {{"filePath", path}, {"cooperationStatusFromDb", true}}));
    window->setParent(owner);
    owner->show();
    window->show();
    window->onUpdateLoadingStyle(int(KZephWindowLoadingWidgetV2::LoadingStyle::NetworkError));

    test::LoadingView(window).click("View local version");
    test::settle();
    EXPECT_FALSE(online);
    const auto *document = qobject_cast<KZephTyxSubPage *>(area->subPages()->currentSubPage());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->getDocPath(), path);
}

} // namespace
