#pragma once

#include "delegates/tabstatusdelegate.h"
#include "widgets/litewidget.h"

#include <QPointer>

#include <memory>

namespace knubodlg {

class MainTabStatusPanel;

/// What the status panel shows for a tab. A pane holds no state of the document: it shows what its delegate says,
/// hands the user's actions to it, and tells the panel when to hide or to fit itself again.
///
/// One pane serves many tabs, and several delegates, in turn.
class KBaseTabDetailPane : public KLiteWidget
{
    Q_OBJECT

public:
    explicit KBaseTabDetailPane(QWidget *parent = nullptr);
    ~KBaseTabDetailPane() override;

    TabStatusDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(const std::shared_ptr<TabStatusDelegate> &delegate);
    /// Empty without a delegate.
    QString itemValue(const QString &key) const;
    /// Whether the delegate shows the element, or lets it react to the mouse; false without a delegate.
    bool isElementShown(PaneElement element) const;
    bool isElementEnabled(PaneElement element) const;

    QPointer<MainTabStatusPanel> panel() const;
    void setPanel(MainTabStatusPanel *panel);
    /// Whether the panel was opened to rename the document.
    bool isRenameMode() const;
    /// In rename mode, opens the name for editing a moment later. A pane does this when it comes on the screen; the
    /// panel asks a pane that is on it already, as while it fades out.
    void scheduleMenuRename();

    void refreshData();
    void hidePane();
    void activateTab();

    /// Posts a telemetry event with the fields that describe the document; `params` override them.
    void dataReport(const QString &event, const QMap<QString, QString> &params = {});
    /// Hands the report of a showing to the delegate.
    void showReport(const QMap<QString, QString> &params);

    /// Whether the panel may hide because the pointer has left it.
    virtual bool canHideOnLeave() = 0;
    /// Clears what was shown for the previous tab.
    virtual void resetContent() = 0;
    /// Whether the document's file state forbids renaming it now.
    virtual bool isRenameBlocked() = 0;
    virtual void officeSpaceNotify(const QMap<QString, QString> &notice) = 0;
    virtual bool canRename() = 0;
    /// Called after every click, wherever it fell.
    virtual void tryFinishRename() {}

signals:
    void sigNotifyAction(NotifyActionType type);

protected:
    /// Adds the pane's own fields to a report.
    virtual void onReportEvent(const QString & /*event*/, QMap<QString, QString> & /*params*/) {}
    virtual void updateState(const QList<QString> &changedKeys) = 0;
    /// Drops the pane's own connections to `delegate()`, which may be null.
    virtual void disconnectDelegate() {}
    /// `newDelegate` may be null, and is not yet `delegate()`.
    virtual void connectDelegate(TabStatusDelegate * /*newDelegate*/) {}

protected slots:
    void onStateChange(const QList<QString> &changedKeys);
    /// A rename of the shown document was refused for this reason.
    void onRenameRefused(const QString &text);
    /// Opens the rename editor, when the pane still serves the rename.
    virtual void onMenuRenameTimeout() {}

private:
    QString reportType() const;
    QString reportStatus() const;

    std::shared_ptr<TabStatusDelegate> m_delegate;
    QPointer<QWidget> m_panel;
};

} // namespace knubodlg
