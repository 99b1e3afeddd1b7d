#pragma once

#include <QPlainTextEdit>

namespace knubodlg {

/// The borderless text field of the renaming editor.
class KNubodlgRenamingTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit KNubodlgRenamingTextEdit(QWidget *parent = nullptr);

signals:
    void editingStoped(bool accept);
    void sigShowMenu();
    void sigHideMenu(QAction *action);

public slots:
    void onCompleteEditing();
    void onSkinChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

/// Edits a file's name in the place of its label. It grows by whole lines, keeps the name valid while it is typed,
/// and checks it when editing ends.
///
/// Call setFileInfo(), setEditPos(), setLineSize() and updateEditGeometry(), then show it; it hides itself.
class KNubodlgRenamingEditor : public QWidget
{
    Q_OBJECT

public:
    explicit KNubodlgRenamingEditor(QWidget *parent = nullptr);

    /// The suffix is kept out of the edited text unless `editSuffix`; with `wholeName` the name has none.
    /// `nameLimit` is for the edited text while a suffix is kept apart, and otherwise for the path in `folder`.
    /// `displayLimit` is the number that the length message names.
    void setFileInfo(const QString &name, const QFont &font, bool editSuffix, const QString &folder, int nameLimit,
                     bool wholeName, int displayLimit);
    /// Where the replaced label begins, in the parent's coordinates.
    void setEditPos(const QPoint &position) { m_editPos = position; }
    void setLineSize(const QSize &size) { m_lineSize = size; }
    /// For an editor in a layout: growing then changes its fixed height and nothing else.
    void setHeightOnly(bool heightOnly) { m_heightOnly = heightOnly; }
    void setMargins(const QMargins &margins);
    void setShowBorder(bool show) { m_showBorder = show; }
    void updateEditGeometry(const QPoint &offset);

    /// Made when it is first needed: most editors never open.
    KNubodlgRenamingTextEdit *textEdit();
    int getLineCount();

    /// Ends editing in a moment, unless the user types on.
    void tryStopEditing();

signals:
    void sigComplete(const QString &folder, const QString &newName);
    /// The name was refused, and editing goes on from the old one.
    void sigRestore(const QString &folder);
    void sigLineCountChange(int lineCount);
    void sigCancel(const QString &folder);
    /// The user gave up on a name that is taken.
    void sigHide();
    void sigCompleteEmptyName(const QString &folder, const QString &name);
    void sigShowMenu();
    void sigHideMenu(QAction *action);

public slots:
    void onTextEditStoped(bool accept);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onTextChanged();
    void onCursorPosChanged();
    void onRestoreTextSelection();
    void onShowEmptyTip();
    void onTryTextEditStoped();

private:
    enum class Verdict { Complete, Restore, GiveUp };

    void applyGeometry(int lineCount);
    bool followLineCount();
    void selectBaseName();
    bool isNameEmpty();
    int pathOverhead() const;
    QString correctText();
    void showTip(const QString &text);
    Verdict judge(const QString &newName, const QString &oldName);
    void restore();
    void cleanUp();

    KNubodlgRenamingTextEdit *m_textEdit = nullptr;
    QPoint m_editPos;
    QSize m_lineSize;
    QRect m_lineRect;
    QMargins m_margins;
    QString m_nameText; ///< what editing starts from
    QString m_suffix;
    QString m_folder;
    int m_nameLimit = 255;
    int m_displayLimit = 255;
    int m_lineCount = 0;
    int m_cursorDistance = -1; ///< from the end of the text
    bool m_editSuffix = false;
    bool m_finishing = false;
    bool m_correcting = false;
    bool m_emptyTipShown = false;
    bool m_changedSinceTry = false;
    bool m_heightOnly = false;
    bool m_showBorder = false;
};

} // namespace knubodlg
