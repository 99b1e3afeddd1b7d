/*
 * Brings up the parts the whole suite shares, takes them down in a fixed order, and keeps the list
 * of main windows. The cloud proxy and the status manager are not made here: they arrive through
 * their setters in either order, and the setter that runs second attaches the one to the other.
 * The current window is the last one added until it is removed, when the newest of the rest takes
 * its place. The start-up flags are looked up in the settings again at each call.
 */
#include "shell/application.h"

#include "os/windows.h"
#include "runtime/settings.h"
#include "runtime/zullite.h"
#include "shell/addin.h"
#include "shell/cloudcollectinfomgr.h"
#include "shell/cloudfileinfo.h"
#include "shell/cloudfilesmgr.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/cooperationproxy.h"
#include "shell/mainwindow.h"
#include "shell/processhost.h"
#include "shell/skin.h"
#include "widgets/focusreturn.h"
#include "widgets/hittest.h"
#include "widgets/windowcutter.h"

QString KZephSysInfo::appShortVersion() const
{
    return QCoreApplication::applicationVersion().section('.', 0, 1);
}

bool KZephStartup::isIndependentMode() const
{
    return nxl::KCommonSettings().value("startup/independentMode").toBool();
}

KZephApplication::KZephApplication(int &argc, char **argv)
    : KCoreApplication(argc, argv)
    , m_cloudFilesMgr(new KZephCloudFilesMgr(this))
    , m_cooperationProxy(new KZephCooperationProxy(this))
    , m_processHost(new KZephProcessHost(this))
    , m_skin(new KZephSkin(this))
    , m_collectInfoMgr(new KZephCloudCollectInfoMgr(this))
{
    setApplicationVersion(KNUBO_VERSION);
    qRegisterMetaType<KZephCloudFileInfo>();
    KLiteHitTestEvent::install();
    installWindowCutter();
    installFocusReturn();
    os::keepFramelessWindowsInPlace();
}

KZephApplication::~KZephApplication()
{
    // Each of these may still use the ones after it.
    NuboDlgAddin::instance().unload();
    // `mainWindows()` returns a copy, so a window that takes itself off the list while it is being
    // deleted does not disturb the walk.
    qDeleteAll(mainWindows());
    setCloudFilesStatusMgr(nullptr);
    setCloudSvrProxy(nullptr);
}

KZephApplication *KZephApplication::instance()
{
    return qobject_cast<KZephApplication *>(QCoreApplication::instance());
}

void KZephApplication::setCloudSvrProxy(KZephCloudSvrProxy *proxy)
{
    // The member holds the new value before the old object's destructor runs, so code called from
    // that destructor finds the new proxy or null, not the one going away.
    delete std::exchange(m_proxy, proxy);
    if (!proxy)
        return;
    proxy->setParent(this);
    // Qt calls the slots of a signal in the order they were connected, so the account comes before
    // the page requests and before anything the status manager connects when it is attached.
    connectAccount();
    connectPageRequests();
    if (m_statusMgr)
        m_statusMgr->attach(proxy);
}

KCloudSvrProxy *KZephApplication::collaborationChannel() const
{
    // Also null while no proxy has been set.
    return zullite::isSupported(zullite::CollaborationService) ? cloudSvrProxy() : nullptr;
}

void KZephApplication::setCloudFilesStatusMgr(KZephCloudFilesStatusMgr *manager)
{
    delete std::exchange(m_statusMgr, manager);
    if (!manager)
        return;
    manager->setParent(this);
    if (m_proxy)
        manager->attach(m_proxy);
}

KZephMainWindow *KZephApplication::findRelativeZephMainWindow(const QObject *object, bool orCurrent)
{
    // The walk starts at `object` itself, so a window finds itself. A null object goes straight to
    // the fallback.
    for (; object; object = object->parent()) {
        if (const auto *window = qobject_cast<const KZephMainWindow *>(object))
            return const_cast<KZephMainWindow *>(window);
    }
    return orCurrent && instance() ? instance()->currentMainWindow() : nullptr;
}

void KZephApplication::addMainWindow(KZephMainWindow *window)
{
    // A window added again keeps its place in the list but still becomes the current one.
    if (!m_mainWindows.contains(window))
        m_mainWindows.append(window);
    m_currentMainWindow = window;
}

void KZephApplication::removeMainWindow(KZephMainWindow *window)
{
    m_mainWindows.removeOne(window);
    // With windows A, B and C and C current, removing C makes B current, while removing A leaves C
    // as it is.
    if (m_currentMainWindow == window)
        m_currentMainWindow = m_mainWindows.isEmpty() ? nullptr : m_mainWindows.last();
}

bool KZephApplication::isOpenPreview(int widgetType) const
{
    // The setting lists the types as decimal text, so type 3 matches the entry "3" but not "03".
    return nxl::KCommonSettings().value("startup/previewTypes").toStringList().contains(QString::number(widgetType));
}
