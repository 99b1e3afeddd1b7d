#pragma once

#include "shell/application.h"
#include "shell/litemainwindow.h"
#include "shell/page.h"

#include <QPointer>
#include <QVariantMap>

class KZephCentralArea;
class KZephCloseHandler;
class KZephHeaderBar;
class KZephStartPage;
class KZephSubPage;
class KZephTabBar;

/// A window of the suite: a header bar with the tabs over a central area, which begins with the start page.
class KZephMainWindow : public KLiteMainWindow
{
    Q_OBJECT

public:
    explicit KZephMainWindow(QWidget *parent = nullptr);
    ~KZephMainWindow() override;

    KZephCentralArea *centralArea() const { return m_centralArea; }
    KZephTabBar *tabBar() const { return m_tabBar; }
    KZephHeaderBar *headerBar() const { return m_headerBar; }
    KZephStartPage *startPage() const;

    /// Opens local files, web addresses and links to online documents, each in a tab. A file shares the page of
    /// `besideSubPage` when that is of its kind.
    void notifyOpenFiles(const QStringList &files, KZephPage::ProxyStrategy strategy = KZephPage::SharedPage,
                         KZephSubPage *besideSubPage = nullptr, const QVariantMap &options = {}, bool activate = true,
                         KZephStartup::OpenMode mode = KZephStartup::NormalOpen);

    /// Shows and raises the window.
    void showToFront(bool restore = true, bool activate = true, bool maximize = false);

    /// Whether the window exists only to be ready, and the user cannot see it.
    bool isFakeHidden() const { return m_fakeHidden; }
    void setFakeHidden(bool hidden);

    bool isLoginTipShown() const { return m_loginTipShown; }

    /// Gives the object a say in each close of this window; see closehandler.h.
    void addCloseHandlerObject(QObject *object) { m_closeHandlerObjects.append(object); }

public slots:
    /// While a sign-in tip points at the user's widget, that widget is highlighted.
    void onLoginTipDlgShow(bool shown);

signals:
    /// Another page fills the window.
    void stackedWidgetChanged(QWidget *widget);
    /// Files are being opened, with everything that `notifyOpenFiles` was told.
    void openFilesRequested(const QStringList &files, KZephPage::ProxyStrategy strategy, KZephSubPage *besideSubPage,
                            const QVariantMap &options, bool activate, KZephStartup::OpenMode mode);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateTitle();
    /// Whether every sub page agrees to be closed.
    bool queryCloseSubPages();
    void announceLastClose();
    /// Asks the objects from `first` on. False when one of them holds the close.
    bool queryCloseHandlers(int first);

    KZephCentralArea *m_centralArea;
    KZephTabBar *m_tabBar;
    KZephHeaderBar *m_headerBar;
    QList<QPointer<QObject>> m_closeHandlerObjects;
    QPointer<KZephCloseHandler> m_heldClose;
    int m_closeAgreedBy = 0; ///< While a held close goes on: how many of the objects have agreed.
    bool m_fakeHidden = false;
    bool m_loginTipShown = false;
};
