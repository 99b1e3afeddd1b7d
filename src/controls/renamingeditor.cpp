#include "controls/renamingeditor.h"

#include "controls/nameinput.h"
#include "core/textcompare.h"
#include "widgets/litecontentdlg.h"
#include "widgets/litestyle.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyleOption>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

using namespace KDrawHelper;
using IconType = KLiteContentDlg::IconType;

namespace knubodlg {

namespace {

constexpr int kMaxPathLength = 260;
constexpr int kTryStopMsec = 200;
constexpr int kEmptyTipMsec = 20;
constexpr qreal kBorderRadius = 6;

/// Whether the user chose `accept`. The editor may be gone afterwards.
bool ask(QWidget *editor, IconType icon, const QString &title, const QString &content, const QString &accept,
         const QString &reject = {})
{
    const QPointer<KZephMessageContentDlg> dialog = new KZephMessageContentDlg(editor, icon);
    dialog->setTitle(title);
    dialog->setContent(content);
    dialog->setButtonText(KLiteContentDlg::AcceptButton, accept);
    dialog->setButtonText(KLiteContentDlg::RejectButton, reject);
    const bool accepted = dialog->exec() == KLiteContentDlg::AcceptResult;
    delete dialog;
    return accepted;
}

} // namespace

KNubodlgRenamingEditor::KNubodlgRenamingEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    setMargins(KLiteStyle::dpiScaledMargins(1, 1, 1, 1));
}

KNubodlgRenamingTextEdit *KNubodlgRenamingEditor::textEdit()
{
    if (m_textEdit)
        return m_textEdit;
    m_textEdit = new KNubodlgRenamingTextEdit(this);
    layout()->addWidget(m_textEdit);
    using Edit = KNubodlgRenamingTextEdit;
    connect(m_textEdit, &Edit::editingStoped, this, &KNubodlgRenamingEditor::onTextEditStoped);
    connect(m_textEdit, &Edit::textChanged, this, &KNubodlgRenamingEditor::onTextChanged);
    connect(m_textEdit, &Edit::cursorPositionChanged, this, &KNubodlgRenamingEditor::onCursorPosChanged);
    connect(m_textEdit, &Edit::sigShowMenu, this, &KNubodlgRenamingEditor::sigShowMenu);
    if (isVisible())
        m_textEdit->show();
    return m_textEdit;
}

void KNubodlgRenamingEditor::setFileInfo(const QString &name, const QFont &font, bool editSuffix, const QString &folder,
                                         int nameLimit, bool wholeName, int displayLimit)
{
    const QFileInfo file(name);
    m_suffix = wholeName ? QString() : file.suffix();
    m_nameText = m_suffix.isEmpty() || editSuffix ? name : file.completeBaseName();
    m_folder = folder;
    m_nameLimit = nameLimit;
    m_displayLimit = displayLimit;
    m_editSuffix = editSuffix;
    textEdit()->setFont(font);
    textEdit()->setPlainText(m_nameText);
}

void KNubodlgRenamingEditor::setMargins(const QMargins &margins)
{
    m_margins = margins;
    layout()->setContentsMargins(margins);
}

// Geometry

void KNubodlgRenamingEditor::updateEditGeometry(const QPoint &offset)
{
    const QRect lineRect(m_editPos - offset, m_lineSize);
    if (!lineRect.isValid())
        return;
    m_lineRect = lineRect;
    // Before the first show the text has not been wrapped yet.
    const int textWidth = textEdit()->fontMetrics().horizontalAdvance(textEdit()->toPlainText());
    applyGeometry(m_lineCount > 0 ? textEdit()->document()->lineCount() : textWidth / lineRect.width() + 1);
}

void KNubodlgRenamingEditor::applyGeometry(int lineCount)
{
    m_lineCount = lineCount;
    QRect area = m_lineRect;
    area.setHeight(m_lineRect.height() * lineCount);
    if (m_heightOnly)
        setFixedHeight(area.height());
    else
        setGeometry(area + m_margins);
}

/// Whether the editor had to grow or shrink.
bool KNubodlgRenamingEditor::followLineCount()
{
    if (!m_textEdit)
        return false;
    // The document counts the wrapped lines only of a text that it has laid out.
    const QTextDocument *document = m_textEdit->document();
    document->documentLayout()->blockBoundingRect(document->firstBlock());
    const int lineCount = document->lineCount();
    if (lineCount == m_lineCount || lineCount < 1 || !m_lineRect.isValid())
        return false;
    applyGeometry(lineCount);
    return true;
}

int KNubodlgRenamingEditor::getLineCount()
{
    followLineCount();
    return m_lineCount;
}

// While the user types

void KNubodlgRenamingEditor::selectBaseName()
{
    textEdit()->setFocus();
    if (!m_editSuffix || m_suffix.isEmpty())
        return textEdit()->selectAll();
    const int dot = textEdit()->toPlainText().lastIndexOf(m_suffix) - 1;
    if (dot < 1)
        return;
    QTextCursor cursor(textEdit()->document());
    cursor.setPosition(dot, QTextCursor::KeepAnchor);
    textEdit()->setTextCursor(cursor);
}

bool KNubodlgRenamingEditor::isNameEmpty()
{
    const QString text = textEdit()->toPlainText();
    return text.isEmpty() || (m_editSuffix && QFileInfo(text).completeBaseName().isEmpty());
}

/// What a name's length is increased by when it is held against a limit for the path.
int KNubodlgRenamingEditor::pathOverhead() const
{
    return (m_folder.isEmpty() ? 0 : m_folder.size() + 1) + m_suffix.size();
}

void KNubodlgRenamingEditor::onCursorPosChanged()
{
    const int distance = textEdit()->toPlainText().size() - textEdit()->textCursor().position();
    if (!m_correcting && distance >= 0)
        m_cursorDistance = distance;
}

void KNubodlgRenamingEditor::onTextChanged()
{
    if (m_correcting || m_lineCount < 1 || isHidden())
        return;
    m_changedSinceTry = true;
    if (std::exchange(m_emptyTipShown, false))
        showTip({});

    const QString complaint = correctText();
    const bool resized = followLineCount();
    if (!complaint.isEmpty())
        showTip(complaint);
    else if (resized) // the owner has yet to move the editor
        QTimer::singleShot(kEmptyTipMsec, this, &KNubodlgRenamingEditor::onShowEmptyTip);
    else
        onShowEmptyTip();
    if (resized)
        emit sigLineCountChange(m_lineCount);
}

/// Cleans the text and then cuts it to its limit. Returns what to tell the user about that.
QString KNubodlgRenamingEditor::correctText()
{
    const QScopedValueRollback correcting(m_correcting, true);
    QString complaint;
    const QString text = withoutForbidden(textEdit()->toPlainText());
    if (text != textEdit()->toPlainText()) {
        textEdit()->setPlainText(text);
        QTextCursor cursor(textEdit()->document());
        cursor.setPosition(qBound(0, text.size() - m_cursorDistance, text.size()));
        textEdit()->setTextCursor(cursor);
        complaint = tr("filename cannot contains characters:") + '\n' + kForbiddenList;
    }

    const bool limitsPath = m_editSuffix || m_suffix.isEmpty();
    const int excess = text.size() + (limitsPath ? pathOverhead() : 0) - m_nameLimit;
    if (m_nameLimit <= 0 || excess <= 0 || isNameEmpty())
        return complaint;
    if (!limitsPath) {
        removeRange(textEdit(), m_nameLimit, text.size());
        return tr("filename's length is limited to %1 characters.").arg(m_displayLimit);
    }
    // What was just entered lies before the cursor.
    const int cursor = textEdit()->textCursor().position();
    removeRange(textEdit(), qMax(0, cursor - excess), cursor);
    return tr(
        "file-path's length is too long, please rename with a shorter one, or move the file to another location.");
}

void KNubodlgRenamingEditor::showTip(const QString &text)
{
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), text);
}

void KNubodlgRenamingEditor::onShowEmptyTip()
{
    if (isHidden() || !isNameEmpty())
        return;
    showTip(tr("filename cannot be empty."));
    m_emptyTipShown = true;
}

// The end of editing

void KNubodlgRenamingEditor::tryStopEditing()
{
    m_changedSinceTry = false;
    QTimer::singleShot(kTryStopMsec, this, &KNubodlgRenamingEditor::onTryTextEditStoped);
}

void KNubodlgRenamingEditor::onTryTextEditStoped()
{
    if (!m_changedSinceTry)
        onTextEditStoped(true);
}

void KNubodlgRenamingEditor::onTextEditStoped(bool accept)
{
    // A click elsewhere ends editing twice: by taking the focus, and through tryStopEditing().
    const bool ended = isHidden() && m_lineCount == 0;
    if (m_finishing || ended)
        return;
    m_finishing = true;

    const QPointer<QWidget> alive(this);
    const QString folder = m_folder;
    const QString text = textEdit()->toPlainText();
    const QString keptSuffix = m_editSuffix || m_suffix.isEmpty() ? QString() : '.' + m_suffix;
    if (!accept) {
        emit sigCancel(folder);
    } else if (text.isEmpty() || text == "\n") {
        emit sigCompleteEmptyName(folder, QString(m_nameText));
    } else {
        const Verdict verdict = judge(text + keptSuffix, m_nameText + keptSuffix);
        if (!alive)
            return;
        if (verdict == Verdict::Restore)
            return restore();
        if (verdict == Verdict::Complete) {
            emit sigComplete(folder, text + keptSuffix);
        } else {
            hide();
            emit sigHide();
        }
    }
    if (alive)
        cleanUp();
}

KNubodlgRenamingEditor::Verdict KNubodlgRenamingEditor::judge(const QString &newName, const QString &oldName)
{
    if (m_editSuffix) {
        const QFileInfo file(newName);
        if (!equalsAnyCase(file.suffix(), m_suffix)
            && !ask(this, IconType::Warning, tr("Modify File's Suffix"),
                    tr("This may cause the file to be inaccessable.\nAre you sure to modify?"), tr("Modify"),
                    tr("Cancel")))
            return Verdict::Restore;
        if (file.completeBaseName().isEmpty()) {
            ask(this, IconType::Warning, tr("Filename cannot be empty"), {}, tr("OK"));
            return Verdict::Restore;
        }
    } else if (newName.size() + pathOverhead() > kMaxPathLength) {
        ask(this, IconType::Warning, tr("Filename's length is too long"), tr("Please rename with a shorter one"),
            tr("OK"));
        return Verdict::Restore;
    }

    if (m_folder.isEmpty() || equalsAnyCase(newName, oldName) || !QDir(m_folder).exists(newName))
        return Verdict::Complete;
    const bool again =
        ask(this, IconType::Question, tr("Duplicate Filenames"),
            tr("A file with the same name already exists in this location, please rename again"), tr("Yes"), tr("No"));
    return again ? Verdict::Restore : Verdict::GiveUp;
}

void KNubodlgRenamingEditor::restore()
{
    QTimer::singleShot(0, this, &KNubodlgRenamingEditor::onRestoreTextSelection);
    const QPointer<QWidget> alive(this);
    emit sigRestore(m_folder);
    if (alive)
        m_finishing = false;
}

void KNubodlgRenamingEditor::onRestoreTextSelection()
{
    textEdit()->setPlainText(m_nameText);
    selectBaseName();
}

void KNubodlgRenamingEditor::cleanUp()
{
    hide();
    if (m_textEdit)
        m_textEdit->clear();
    m_lineRect = {};
    m_lineSize = {};
    m_lineCount = 0;
    m_finishing = false;
}

bool KNubodlgRenamingEditor::event(QEvent *event)
{
    const QPointer<QWidget> alive(this);
    if (event->type() == QEvent::Show)
        selectBaseName();
    else if (event->type() == QEvent::FocusOut)
        onTextEditStoped(true);
    return !alive || QWidget::event(event);
}

void KNubodlgRenamingEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_showBorder) {
        drawPanel(&painter, rect(), {}, getColorFromTheme("TabStatusRenamePane::Edit", Prop_Background, Qt::white),
                  {AllCorners, kBorderRadius});
        return;
    }
    const QString themeClass = staticMetaObject.className();
    QStyleOption option;
    option.initFrom(this);
    drawBackGround(&painter, themeClass, option, rect(),
                   {AllCorners, KLiteStyle::dpiScaled(getHintFromTheme(themeClass, Prop_BorderRadius))});
}

} // namespace knubodlg
