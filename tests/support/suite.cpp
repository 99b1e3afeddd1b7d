/*
 * Builds the running application around one test and takes it down again. The constructor puts the
 * account service, the status manager and the proxy in place, takes away what the options leave
 * out, and shows the window last. The functions that open a loaded document each fill a request
 * and hand it to `openLoaded()`, which adds the tab, loads its document and settles.
 */
#include "support/suite.h"

#include "shell/addin.h"

namespace test {
namespace {

constexpr char kGroupId[] = "2001";

} // namespace

Suite::Suite(int options)
{
    app().setServiceAvailable(KCoreApplication::Service::AccountSdk, true);
    m_accountSdk = app().getAccountSDK();
    app().setCloudFilesStatusMgr(new KZephCloudFilesStatusMgr);
    m_proxy = new ScriptedProxy;
    app().setCloudSvrProxy(m_proxy);

    if (options & SignedOut)
        m_accountSdk->setAccount({});
    else
        m_proxy->signIn();
    // The sign-in above goes through the proxy, so the proxy can be removed only after it.
    if (options & NoProxy)
        removeProxy();
    if (options & NoAccountSdk)
        removeAccountSdk();
    if (!(options & NoWindow)) {
        m_window = new KZephMainWindow;
        m_window->showToFront();
    }
    settle();
}

Suite::~Suite()
{
    NuboDlgAddin::instance().unload();
    // Goes before the status manager and the proxy, which its pages may still use while they
    // close.
    removeWindow();
    app().setCloudFilesStatusMgr(nullptr);
    removeProxy();
}

void Suite::removeProxy()
{
    // `proxy()` must not be called from here on, since it dereferences this pointer.
    m_proxy = nullptr;
    app().setCloudSvrProxy(nullptr);
}

void Suite::removeAccountSdk()
{
    app().setServiceAvailable(KCoreApplication::Service::AccountSdk, false);
}

void Suite::removeWindow()
{
    // The QPointer turns null here, so the destructor may call this again after a test did.
    delete m_window;
}

KZephTyxSubPage *Suite::openLocal(const QString &name, const QByteArray &content)
{
    KZephOpenRequest request;
    request.filePath = writeFile(homePath("Documents/" + name), content);
    return openLoaded(request);
}

KZephTyxSubPage *Suite::openCloud(const QString &name, const QString &fileId, const Values &itemData)
{
    const NuboUserInfo user = sampleUser();
    const QByteArray content = name.toUtf8();
    KZephOpenRequest request;
    request.filePath = writeFile(QStringList{user.userCacheFolder, fileId, name}.join('/'), content);
    request.cloudFile.fileId = fileId;
    request.cloudFile.groupId = kGroupId;
    request.cloudFile.fileName = name;

    Values record{{"fileId", fileId},
                  {"groupId", kGroupId},
                  {"filePath", request.filePath},
                  {"virtualPath", "My Cloud Documents\\" + name},
                  {"fileSize", QString::number(content.size())},
                  {"fileState", "0"},
                  {"errorCode", "0"},
                  {"fileVersionTime", "1700000000"},
                  {"ownerUserId", user.userId}};
    record.insert(itemData);
    // In place before the document opens, so that the status manager already knows the path as a
    // cloud file.
    statusMgr().setItemData(request.filePath, record);
    return openLoaded(request);
}

KZephTyxSubPage *Suite::openNew(KZephPluginWidget::WidgetType type)
{
    KZephOpenRequest request;
    request.widgetType = type;
    return openLoaded(request);
}

KZephTyxSubPage *Suite::addLoadingDocument(const KZephOpenRequest &request)
{
    return m_window->centralArea()->addDocument(request);
}

KZephTyxSubPage *Suite::openLoaded(const KZephOpenRequest &request)
{
    KZephTyxSubPage *document = addLoadingDocument(request);
    EXPECT_TRUE(document->load());
    settle();
    return document;
}

} // namespace test
