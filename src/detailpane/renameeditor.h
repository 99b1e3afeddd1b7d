#pragma once

#include "widgets/liteeditor.h"

#include <QPointer>

class QMenu;

namespace knubodlg {

class KTabPaneRenameWidget;

/// The field in which the 2024 pane edits a base name. It keeps the name valid while it is typed, says in a tool tip
/// what it has taken out, and grows with the text.
class KTabPaneRenameEditor : public KLitePlainTextEditor
{
    Q_OBJECT

public:
    explicit KTabPaneRenameEditor(KTabPaneRenameWidget *parent);

    /// Counts towards the length limit, with its dot.
    void setSuffix(const QString &suffix) { m_suffix = suffix; }

signals:
    void sigComplete();
    void sigCancel();
    void sigShowMenu();
    void sigHideMenu(QAction *action);
    /// A key other than those that end the editing.
    void sigInput();

public slots:
    void onTextChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool handleKey(int key);
    void removeForbiddenCharacters();
    void cutToLimit();
    void fitHeight();
    void showTip(const QString &text);

    KTabPaneRenameWidget *m_renameWidget;
    QPointer<QMenu> m_menu;
    QString m_suffix;
    int m_lineCount = 0;
    bool m_correcting = false;
};

} // namespace knubodlg
