#pragma once

#include "detailpane/basedetailpane.h"
#include "detailpane/panecontent.h"

#include <QTimer>

class KLiteButton;
class KLiteClickableContentLabel;
class KLiteContentLabel;
class KLiteLabel;
class KLiteToolTip;

namespace knubodlg {

class KTabPaneRenameWidget;
class LimitGuidePane;
class NavigatePathWidget;

/// The detail pane in its 2024 layout: a card that describes the document, a card of what can be done with it on the
/// disk or in the cloud, and below them why an upload failed and the way out.
class KTabDetailPane2024 : public KBaseTabDetailPane
{
    Q_OBJECT

public:
    explicit KTabDetailPane2024(QWidget *parent = nullptr);
    ~KTabDetailPane2024() override;

    bool canHideOnLeave() override { return true; }
    void resetContent() override;
    bool isRenameBlocked() override;
    void officeSpaceNotify(const QMap<QString, QString> &notice) override;
    bool canRename() override;
    void tryFinishRename() override;

protected:
    void onReportEvent(const QString &event, QMap<QString, QString> &params) override;
    void updateState(const QList<QString> &changedKeys) override;
    void disconnectDelegate() override;
    void connectDelegate(TabStatusDelegate *newDelegate) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onSaveClicked();
    void onShareClicked();
    void onStarClicked();
    void onOpenLocationPath();
    void onHistoryClicked();
    void onMoveToClicked();
    void onBackupClicked();
    void onDownloadClicked();
    void onConvertToWebClicked();
    void onEditWithLocalClicked();
    void onReturnToCollaborationClicked();
    void onAssociateClicked();
    void onQueryBackupComplete(const QString &path, const QMap<QString, QString> &result);
    void onMenuRenameTimeout();
    void onOpenGeneralSetting() {}
    void onRetryUploadClicked();
    void onShareUnifiedTooltipTimeout();
};

} // namespace knubodlg
