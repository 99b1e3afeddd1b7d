/*
 * Declares a pane that is one column of rows. Each row comes from a build function, which keeps
 * the row and the parts needed later in members; buildRows() calls these functions and stacks the
 * results. The pointers are null until it has run, so no row may be touched before. Clicks travel
 * from the child widgets to the protected slots, while changes of the document come in through
 * updateState() as a list of item keys. The rows are Qt children of the pane, so the raw pointers
 * need no delete.
 */
#pragma once

#include "detailpane/basedetailpane.h"
#include "detailpane/panecontent.h"

class KLiteClickableContentLabel;
class KLiteClickableLabel;
class KLiteLabel;
class QAction;

namespace knubodlg {

class LabelTagsWidget;
class LimitGuidePane;
class NavigatePathWidget;
class TabStatusRenamePane;

/// The detail pane of the classic layout: the title, the location and the last save of a document, and under them
/// whatever can be done with it where it lies.
class KTabDetailPane : public KBaseTabDetailPane
{
    Q_OBJECT

public:
    explicit KTabDetailPane(QWidget *parent = nullptr);

    bool canHideOnLeave() override;
    void resetContent() override;
    // Worked out anew at each call, like canRename() below, by helpers that the 2024 pane calls
    // too: a change in them reaches both panes.
    bool isRenameBlocked() override { return isDocumentSyncing(*this); }
    void officeSpaceNotify(const QMap<QString, QString> &notice) override;
    bool canRename() override { return isDocumentRenamable(*this); }
    void tryFinishRename() override;

protected:
    void updateState(const QList<QString> &changedKeys) override;
    void disconnectDelegate() override;
    void connectDelegate(TabStatusDelegate *newDelegate) override;
    void showEvent(QShowEvent *event) override;

protected slots:
    void onAddLabelTagClicked();
    void onAssociatePathClicked();
    void onHistoryClicked();
    void onMovePathClicked();
    void onOpenLocationPath();
    void onSaveClicked();
    void onUpCloudClicked();
    void onUploadToCloud();
    void onShareLocalFile();
    void onShareFileClicked();
    void onStarClicked(bool star);
    void onMenuClicked(QAction *action);
    void onMenuRenameTimeout() override;
    void onOpenGeneralSetting() {}

private:
    using Slot = void (KTabDetailPane::*)();

    // classicpane_rows.cpp
    void buildRows();
    QWidget *buildLocationRow();
    // Called by buildLocationRow(), not by buildRows(): the control is a part of that row.
    QWidget *buildMoveControl();
    QWidget *buildLabelTags();
    QWidget *buildRecentSaveRow();
    QWidget *buildAssociateRow();
    QWidget *buildNotSavedRow();
    QWidget *buildCloudDocumentRow();
    QWidget *buildWarningRow();
    QWidget *buildShareRow();
    // Takes only slots without arguments, as the alias Slot demands; onStarClicked(bool) does not
    // fit.
    KLiteClickableLabel *createAction(const char *spyName, const QString &text, Slot slot);
    static QString uploadText();

    // classicpane.cpp
    void updateLocation();
    void updateActionRows();
    void updateRecentSave();
    void updateWarning();
    bool isPreview() const;

    KeyUpdaters m_updaters;
    TabStatusRenamePane *m_titleRow = nullptr;
    QWidget *m_locationRow = nullptr;
    KLiteLabel *m_computerIcon = nullptr;
    KLiteLabel *m_cloudIcon = nullptr;
    NavigatePathWidget *m_path = nullptr;
    QWidget *m_moveControl = nullptr;
    LabelTagsWidget *m_labelTags = nullptr;
    QWidget *m_recentSaveRow = nullptr;
    KLiteClickableContentLabel *m_timeLabel = nullptr;
    QWidget *m_associateRow = nullptr;
    QWidget *m_notSavedRow = nullptr;
    KLiteClickableLabel *m_uploadNewLabel = nullptr;
    QWidget *m_warningRow = nullptr;
    KLiteContentLabel *m_warningLabel = nullptr;
    LimitGuidePane *m_limitGuide = nullptr;

    // Null in the editions that lack them.
    QWidget *m_moveButton = nullptr;
    // This row and the two labels below it are made in one function, so either all three are null
    // or none is.
    QWidget *m_cloudDocumentRow = nullptr;
    KLiteClickableLabel *m_shareLabel = nullptr;
    KLiteClickableLabel *m_uploadLabel = nullptr;
    QWidget *m_shareRow = nullptr;
};

} // namespace knubodlg
