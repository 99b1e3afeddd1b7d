#pragma once

#include "core/itabstatuspane.h"
#include "delegates/delegatetypes.h"
#include "detailpane/slidecontroller.h"
#include "os/mousehook.h"
#include "widgets/litewidget.h"

#include <memory>

class KLiteShadowBorder;
class KNuboDlgFileTaskMgr;
class QHBoxLayout;

namespace knubodlg {

class KBaseTabDetailPane;
class TabStatusDelegateController;

/// The pop-up under a document tab. It holds the detail pane that suits the tab's page, follows the pointer from tab
/// to tab, and hides when the pointer leaves it, a click falls outside or a modal dialog opens over its window.
class MainTabStatusPanel : public KLiteWidget, public IAnimationableWidget, public IZephTabStatusPane
{
    Q_OBJECT

public:
    explicit MainTabStatusPanel(QWidget *parent = nullptr);
    ~MainTabStatusPanel() override;

    QString mode() const { return m_mode; }
    bool isRenameMode() const;
    /// A `KZephPluginWidget::WidgetType`.
    int widgetType() const { return m_widgetType; }
    void setLayoutMargins(const QMargins &margins);

    void officeSpaceNotify(const QMap<QString, QString> &notice) override;
    void showPane(KZephTab *tab) override { bindTab(tab, true); }
    void showPaneNow(KZephTab *tab) override { bindTab(tab, false); }
    void hidePane() override;
    void setShowMode(const QString &mode) override { m_mode = mode; }
    void setWidgetType(int type) override { m_widgetType = type; }
    QPointer<KZephTab> getTab() override;
    void setAutoShow(bool autoShow) override { m_autoShow = autoShow; }
    bool isUploading() override;
    QWidget *widget() override { return this; }
    bool isRenameSupported() override;
    void updateData(QObject *receiver, const char *member) override;

    QRect targetGeometry(QWidget *anchor, bool useSizeHint) override;
    bool canShow() override;
    bool canHide() override;
    void showWidget() override;
    void hideWidget() override;
    void beforeAnimation(AnimationKind kind) override;
    void afterAnimation(AnimationKind kind) override;
    void setResizeHandler(const ResizeHandler &handler) override { m_resizeHandler = handler; }
    QWidget *shadowWidget() override;

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onTabWannaHideForClose();
    void onNotifyAction(NotifyActionType type);
    void onHookeMouseMsg(int code, WPARAM message, LPARAM data);
    void onUpdateUITimeout();
    void onTryFinishRename();
    void onHidePane();
    void onPageReplaced(const QPointer<KZephTab> &tab);
    void onSkinChanged();

private:
    void createShadow();
    bool bindTab(KZephTab *tab, bool delayed);
    void setPane(KBaseTabDetailPane *pane);
    void requestHideNow();
    bool covers(const QPoint &position) const;
    QSize fittedSize() const;
    void reportShow();

    QHBoxLayout *m_layout;
    QPointer<KNuboDlgFileTaskMgr> m_taskManager;
    std::shared_ptr<TabStatusDelegateController> m_controller;
    std::shared_ptr<KSlideAnimationWidgetController> m_slideController;
    KLiteShadowBorder *m_shadow = nullptr;
    QPointer<KBaseTabDetailPane> m_currentPane;
    QPointer<KZephTab> m_currentTab;
    QMetaObject::Connection m_closeConnection;
    QMetaObject::Connection m_pageGoneConnection;
    QString m_mode;
    int m_widgetType = 0;
    ResizeHandler m_resizeHandler;
    QTimer m_updateTimer;
    bool m_autoShow = false;
    bool m_hideRequested = false;
    bool m_mouseLeft = false;
};

} // namespace knubodlg
