#pragma once

#include "controls/documenttypes.h"
#include "detailpane/editsession.h"
#include "detailpane/panecontent.h"

#include <QVariantMap>
#include <QWidget>

class KLiteContentLabel;
class KLiteToastWidget;
class KMovieLabel;
class QLabel;
class QTimer;
class QHBoxLayout;
class QVBoxLayout;

namespace kd {
class KDButton;
}

namespace knubodlg {

class KTabPaneRenameEditor;
class TabStatusDelegate;

/// The title row of the 2024 pane. A click turns it into an editor for the document's base name, under which the
/// assistant offers to suggest one.
class KTabPaneRenameWidget : public QWidget
{
    Q_OBJECT

public:
    KTabPaneRenameWidget(QWidget *parent, KBaseTabDetailPane *owner);
    ~KTabPaneRenameWidget() override;

    void updateState(const QList<QString> &changedKeys);
    void officeSpaceNotify(const QMap<QString, QString> &notice);
    /// Ends the edit and the assistant's task, and clears the title.
    void reset();

    bool isEditing() const;
    /// Opens the editor as a click does, without reporting one. A document that may not be renamed is refused.
    void enterRenameMode();
    /// Ends the edit and drops what was typed.
    void closeEdit();
    /// Commits the edit unless the pointer is on the row.
    void tryFinishRename();

    /// The assistant's entry for the editor's context menu; null while it is not offered.
    QAction *aiNamingAction() const;

signals:
    void renameClicked();

public slots:
    /// For the delegate's `sigRenameError`: shows the name that the document still has.
    void onRenameError();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onRenameClicked();
    void onRenamingTextChange();
    void onRenamingComplete();
    void onRenamingCancel();
    void onEditShowMenu();
    void onRenameState(RenameState state);

    void onRenameInput();
    void onCheckAIAccess(bool proceed, const QVariantMap &answer);
    void onAIFileNamingBtnClick();
    void onAIFileNamingStopBtnClick();
    void onDralvexInitFinished(qint64 project);
    void onDralvexChanged(qint64 project, qint64 item);
    void onAIFileNamingResult(bool success, const QString &name, const QString &message);
    void onSkinChanged();

private:
    // renamewidget.cpp
    TabStatusDelegate *delegate() const;
    void buildTitleRow();
    void updateTitle();
    void updateFileSrc();
    void showTitle(const QString &baseName);
    void beginEdit();
    void commit(bool notify);
    void endEdit(bool notify);
    bool containsCursor() const;

    // renamewidget_ai.cpp
    void buildAIEntry();
    void buildAIRow();
    void buildAILoadingMark();
    KLiteToastWidget *tipToast();
    KLiteToastWidget *resultToast();
    KLiteToastWidget *createToast();
    static void loadCopilotEntryLitePlugin();
    void watchAISwitches();
    QString currentComponent() const;
    bool isAIEntryOffered() const;
    void bindAIDocument();
    void showAIEntry();
    void updateAIControls();
    QString accessProblem(bool proceed, const QVariantMap &answer) const;
    void cancelAITask();
    void showToast(KLiteToastWidget *toast, const QString &text);
    void hideToasts();
    void reportAIResult();

    KBaseTabDetailPane *m_owner;
    QVBoxLayout *m_mainLayout;
    KLiteContentLabel *m_titleLabel = nullptr;
    KTabPaneRenameEditor *m_editor = nullptr;
    QTimer *m_commitTimer;
    KeyUpdaters m_updaters;
    EditSession m_session;
    QString m_baseName;
    QString m_fileType;
    QString m_currentText;
    QString m_openingText; ///< the base name as the editor has corrected it
    bool m_hovered = false;
    bool m_notRenamable = true;
    bool m_menuShown = false;

    // The action is null in an installation without the assistant, and the controls also until an edit needs them.
    QHBoxLayout *m_aiRow = nullptr;
    kd::KDButton *m_aiNamingButton = nullptr;
    KMovieLabel *m_aiLoadingMark = nullptr;
    QLabel *m_aiThinkingLabel = nullptr;
    kd::KDButton *m_aiStopButton = nullptr;
    KLiteToastWidget *m_tipToast = nullptr;
    KLiteToastWidget *m_resultToast = nullptr;
    QAction *m_aiNamingAction = nullptr;
    QString m_aiName;
    bool m_awaitingAIAccess = false; ///< for the bound document
    bool m_aiEntryVisible = false;
    bool m_sendAIResult = false;
};

} // namespace knubodlg
