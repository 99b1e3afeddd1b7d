#include "controls/panelook.h"
#include "controls/renamingeditor.h"
#include "core/helper.h"
#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QMenu>
#include <QPointer>

namespace knubodlg {

KNubodlgRenamingTextEdit::KNubodlgRenamingTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    document()->setDocumentMargin(0);

    connectSkinChanged(this, &KNubodlgRenamingTextEdit::onSkinChanged);
    onSkinChanged();
}

void KNubodlgRenamingTextEdit::onCompleteEditing()
{
    emit editingStoped(true);
}

void KNubodlgRenamingTextEdit::onSkinChanged()
{
    using namespace KDrawHelper;
    const QString themeClass = staticMetaObject.className();
    KNuboDlgHelper::setPaletteColor(this, QPalette::Base, getColorFromTheme(themeClass, Prop_Background, Qt::white));
    KNuboDlgHelper::setPaletteColor(this, QPalette::Text, getColorFromTheme(themeClass, Prop_Text, Qt::black));
}

void KNubodlgRenamingTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Typed into a name that was just refused, the line feed would be reported as a forbidden character.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return onCompleteEditing();

    const QPointer<QWidget> alive(this);
    if (event->key() == Qt::Key_Escape)
        emit editingStoped(false);
    if (alive)
        QPlainTextEdit::keyPressEvent(event);
}

void KNubodlgRenamingTextEdit::focusOutEvent(QFocusEvent *event)
{
    const QPointer<QWidget> alive(this);
    const QWidget *popup = QApplication::activePopupWidget();
    if (!popup || popup->parentWidget() != this)
        onCompleteEditing();
    if (alive)
        QPlainTextEdit::focusOutEvent(event);
}

void KNubodlgRenamingTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu)
        return;
    emit sigShowMenu();
    if (!menu)
        return;
    KLiteStyle::stylizePopup(menu, style(), true);
    menu->exec(event->globalPos());
    delete menu;
}

} // namespace knubodlg
