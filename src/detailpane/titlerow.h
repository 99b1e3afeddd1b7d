#pragma once

#include "detailpane/editsession.h"
#include "detailpane/panecontent.h"

#include <QWidget>

namespace knubodlg {

class KLiteClickableCotnentLabelEx;
class KNubodlgRenamingEditor;

/// The title row of the classic detail pane. A click on the title lays an editor over it.
class TabStatusRenamePane : public QWidget
{
    Q_OBJECT

public:
    TabStatusRenamePane(QWidget *parent, KBaseTabDetailPane *owner);
    ~TabStatusRenamePane() override;

    void updateState(const QList<QString> &changedKeys);
    void officeSpaceNotify(const QMap<QString, QString> &notice);
    /// Ends the edit and clears the title.
    void reset();

    bool isEditing() const;
    void clickTitle();
    /// Ends the edit in a moment, unless the pointer is on the editor.
    void tryFinishRename();

public slots:
    void onRenameRetryClicked();
    void onRenameCancelClicked();
    void onRenameError();
    void onRenameState();

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    void onFileNameClicked();
    void onRenamingComplete(const QString &folder, const QString &newName);
    void onRenamingCompleteEmptyName();
    void onCancel();
    void onEditHide();
    void onEditShowMenu();
    void onRenamingEditorLineCountChange(int lines);
    void onAdjustSizeTimeout();

private:
    void initUI();
    void updateTitleIcon();
    void updateTitle();
    bool isEditOpen() const;
    bool beginEdit();
    void prepareEditor();
    void endEdit(bool notify);
    void showNotSupportTip(RenameNotSupportType reason);

    KBaseTabDetailPane *m_owner;
    KLiteClickableCotnentLabelEx *m_titleLabel;
    KNubodlgRenamingEditor *m_editor;
    KeyUpdaters m_updaters;
    EditSession m_session;
    bool m_menuShown = false;
};

} // namespace knubodlg
