#pragma once

#include "shell/coreapplication.h"

#include <QList>

class KCloudSvrProxy;
class KZephCloudCollectInfoMgr;
class KZephCloudFilesMgr;
class KZephCloudFilesStatusMgr;
class KZephCloudSvrProxy;
class KZephCooperationProxy;
class KZephMainWindow;
class KZephProcessHost;
class KZephSkin;

/// What the suite knows about itself.
class KZephSysInfo
{
public:
    /// Major and minor version, such as "1.0".
    QString appShortVersion() const;
};

/// How the suite was started.
class KZephStartup
{
public:
    enum OpenMode { NormalOpen = 0, ReadOnlyOpen = 1 };

    /// Whether each component runs in a window of its own, without the shared tab bar.
    bool isIndependentMode() const;
};

/// The application object of the suite: its main windows, its skin and its road to the sync process.
class KZephApplication : public KCoreApplication
{
    Q_OBJECT

public:
    KZephApplication(int &argc, char **argv);
    ~KZephApplication() override;

    /// The running application; null when there is none or it is not the suite.
    static KZephApplication *instance();

    /// Null when there is no cloud service.
    KZephCloudSvrProxy *cloudSvrProxy() const { return m_proxy; }
    /// Takes the proxy over and deletes the previous one. The account SDK follows the proxy's sign-in state.
    void setCloudSvrProxy(KZephCloudSvrProxy *proxy);
    /// The road to the collaboration service, which the sync process serves too; null in an edition without it.
    KCloudSvrProxy *collaborationChannel() const;

    /// Null when there is no cloud service.
    KZephCloudFilesStatusMgr *cloudFilesStatusMgr() const { return m_statusMgr; }
    /// Takes the manager over and deletes the previous one.
    void setCloudFilesStatusMgr(KZephCloudFilesStatusMgr *manager);

    /// The main window that was active last; null when there is none.
    KZephMainWindow *currentMainWindow() const { return m_currentMainWindow; }
    /// Every main window, oldest first.
    QList<KZephMainWindow *> mainWindows() const { return m_mainWindows; }
    /// The main window that is `object` or one of its ancestors. With `orCurrent`, the current main window stands in
    /// when there is no such window.
    static KZephMainWindow *findRelativeZephMainWindow(const QObject *object, bool orCurrent = false);

    KZephCloudFilesMgr *cloudFilesMgr() const { return m_cloudFilesMgr; }
    KZephCooperationProxy *cooperationProxy() const { return m_cooperationProxy; }
    KZephProcessHost *processHost() const { return m_processHost; }
    KZephSkin *zephSkin() const { return m_skin; }
    KZephCloudCollectInfoMgr *getCloudCollectInfoMgr() const { return m_collectInfoMgr; }
    KZephSysInfo *sysInfo() { return &m_sysInfo; }
    KZephStartup *startupInfo() { return &m_startup; }

    /// Whether documents are drawn inside the suite's own process, so that those of one kind can share a page. This
    /// suite draws all of them itself.
    bool isInProcessRendering() const { return true; }

    /// Whether documents of this widget type open as a preview only.
    bool isOpenPreview(int widgetType) const;

    /// While anybody holds such a block, the start pages ask the sync process for nothing; they catch up after the
    /// last.
    void addRequestWorkspaceStatusBlock() { ++m_workspaceStatusBlocks; }
    void removeRequestWorkspaceStatusBlock();
    bool isWorkspaceStatusBlocked() const { return m_workspaceStatusBlocks > 0; }

private:
    friend class KZephMainWindow;
    /// Also makes it the current one.
    void addMainWindow(KZephMainWindow *window);
    void removeMainWindow(KZephMainWindow *window);
    void connectAccount();
    void connectPageRequests();

    KZephCloudSvrProxy *m_proxy = nullptr;
    KZephCloudFilesStatusMgr *m_statusMgr = nullptr;
    QList<KZephMainWindow *> m_mainWindows;
    KZephMainWindow *m_currentMainWindow = nullptr;
    KZephCloudFilesMgr *m_cloudFilesMgr;
    KZephCooperationProxy *m_cooperationProxy;
    KZephProcessHost *m_processHost;
    KZephSkin *m_skin;
    KZephCloudCollectInfoMgr *m_collectInfoMgr;
    KZephSysInfo m_sysInfo;
    KZephStartup m_startup;
    int m_workspaceStatusBlocks = 0;
};
