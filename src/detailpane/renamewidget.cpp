/*
 * Shows a document's title, turns it into an editor on a click and hands the new name to the
 * delegate. A click leads through onRenameClicked() to beginEdit(); completion starts a short
 * timer, whose timeout calls commit(). Commit, cancel, close, reset and a file state notice during
 * an edit all pass through endEdit(), which closes m_session and brings the label back. m_baseName
 * holds the document's name, m_currentText what the editor contains and m_openingText what it
 * contained at the start, and commit() compares the three.
 */
#include "detailpane/renamewidget.h"

#include "controls/keyboard.h"
#include "core/mousehook.h"
#include "detailpane/basedetailpane.h"
#include "detailpane/renameeditor.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

using namespace KDrawHelper;

namespace knubodlg {

namespace {

constexpr char kThemeClass[] = "TabDetailPane2024::KTabPaneRenameWidget";
constexpr int kCommitDelayMs = 200;

QString withSuffix(const QString &baseName, const QString &suffix)
{
    return suffix.isEmpty() ? baseName : baseName + '.' + suffix;
}

} // namespace

KTabPaneRenameWidget::KTabPaneRenameWidget(QWidget *parent, KBaseTabDetailPane *owner)
    : QWidget(parent)
    , m_owner(owner)
    , m_mainLayout(new QVBoxLayout(this))
    , m_commitTimer(new QTimer(this))
    , m_session(owner)
{
    setFixedWidth(KLiteStyle::px(288));
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 4, 8, 4));
    buildTitleRow();

    m_updaters.add(itemkey::kTitleIcon, [this] { showTabIcon(m_titleLabel, *m_owner); });
    m_updaters.add(itemkey::kTitle, [this] { updateTitle(); });
    m_updaters.add(itemkey::kFileSrc, [this] { updateFileSrc(); });

    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(kCommitDelayMs);
    connect(m_commitTimer, &QTimer::timeout, this, [this] { commit(true); });
    connect(this, &KTabPaneRenameWidget::renameClicked, this, &KTabPaneRenameWidget::onRenameClicked);
    connect(m_editor, &KTabPaneRenameEditor::textChanged, this, &KTabPaneRenameWidget::onRenamingTextChange);
    connect(m_editor, &KTabPaneRenameEditor::sigComplete, this, &KTabPaneRenameWidget::onRenamingComplete);
    connect(m_editor, &KTabPaneRenameEditor::sigCancel, this, &KTabPaneRenameWidget::onRenamingCancel);
    connect(m_editor, &KTabPaneRenameEditor::sigShowMenu, this, &KTabPaneRenameWidget::onEditShowMenu);
    buildAIEntry();
}

KTabPaneRenameWidget::~KTabPaneRenameWidget()
{
    m_editor->disconnect(this); // it is about to lose the focus
    KNuboDlgMouseHook::unhook();
}

void KTabPaneRenameWidget::buildTitleRow()
{
    m_titleLabel = new KLiteContentLabel(this);
    setUpTitleLabel(m_titleLabel, 2, 8);
    m_titleLabel->setIconLoading(true);
    m_titleLabel->textLabel()->applyThemeClass("TabDetailPane2024::TitleLabel");
    m_titleLabel->textLabel()->setFixedWidth(KLiteStyle::px(248));

    m_editor = new KTabPaneRenameEditor(this);
    m_editor->setFixedWidth(KLiteStyle::px(256));
    m_editor->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 1, 0, 0));
    m_editor->innerEdit()->setMinimumHeight(KLiteStyle::px(19));
    m_editor->hide();

    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_titleLabel);
    row->addWidget(m_editor);
    row->addStretch();
    m_mainLayout->addLayout(row);
}

TabStatusDelegate *KTabPaneRenameWidget::delegate() const
{
    return m_owner->delegate();
}

// The title

void KTabPaneRenameWidget::updateState(const QList<QString> &changedKeys)
{
    // updateFileSrc() uses the delegate unchecked and relies on this test.
    if (delegate())
        m_updaters.run(changedKeys);
}

void KTabPaneRenameWidget::updateTitle()
{
    // During an edit m_baseName must stay the name that the edit started from, since commit()
    // compares with it and endEdit() restores it.
    if (m_session.isOpen() || !delegate())
        return;
    m_baseName = delegate()->baseName();
    m_fileType = delegate()->fileType();
    m_currentText = m_baseName;
    m_titleLabel->setText(delegate()->title());
    m_titleLabel->textLabel()->show();

    m_notRenamable = !m_owner->isElementEnabled(PaneElement::Title);
    setCursor(m_notRenamable ? Qt::ArrowCursor : Qt::IBeamCursor);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents, m_notRenamable);
}

void KTabPaneRenameWidget::updateFileSrc()
{
    m_editor->setMaxLength(maxNameLength(delegate()->fileSrc()));
    m_editor->setSuffix(delegate()->suffix());
    bindAIDocument();
}

void KTabPaneRenameWidget::showTitle(const QString &baseName)
{
    m_titleLabel->setText(withSuffix(baseName, m_fileType));
}

void KTabPaneRenameWidget::reset()
{
    cancelAITask();
    // A name that the user has confirmed belongs to the document that is still bound.
    if (m_commitTimer->isActive())
        commit(false);
    // After a commit this finds the session closed and only tidies up; otherwise it drops what was
    // typed.
    endEdit(false);
    // Refuses clicks until updateTitle() has asked about the next document.
    m_notRenamable = true;
    m_titleLabel->setIconLoading(true);
    m_titleLabel->setText({});
    m_titleLabel->setIcon({});
}

// Opening the editor

bool KTabPaneRenameWidget::isEditing() const
{
    // False also while a parent is hidden, even if m_session is still open.
    return m_editor->isVisible();
}

void KTabPaneRenameWidget::enterRenameMode()
{
    if (isVisible())
        emit renameClicked();
}

void KTabPaneRenameWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && delegate()) {
        reportRenameClick(*m_owner);
        // A slot of renameClicked may delete this row, and the base class must not be called then.
        const QPointer<QWidget> alive(this);
        emit renameClicked();
        if (!alive)
            return;
    }
    QWidget::mousePressEvent(event);
}

void KTabPaneRenameWidget::onRenameClicked()
{
    // The account check comes last, so it is made only when an edit could otherwise start; a true
    // result prevents the edit.
    if (delegate() && !m_notRenamable && !m_session.isOpen() && !delegate()->checkOwnerAccount())
        beginEdit();
}

void KTabPaneRenameWidget::beginEdit()
{
    KLiteLabel *title = m_titleLabel->textLabel();
    // Taken before the title is cleared, so that the editor can open at nearly the same height.
    const int height = title->height();
    title->clear();
    title->hide();

    // Shown first, so that the text wraps at the editor's real width.
    QPlainTextEdit *edit = m_editor->innerEdit();
    edit->setFont(title->font());
    m_editor->show();
    m_editor->setPlainText(m_baseName);
    // Read back because the editor may have corrected the name while it was set. As commit()
    // compares with this text, such a correction alone does not rename the document.
    m_openingText = m_currentText = m_editor->toPlainText();
    edit->setFixedHeight(height - KLiteStyle::px(1));
    edit->selectAll();

    m_menuShown = false;
    m_session.begin();
    takeKeyboard(this);
    showAIEntry();
    update();
    emit m_owner->sigNotifyAction(NotifyActionType::Refit);
}

// Ending the edit

void KTabPaneRenameWidget::onRenamingTextChange()
{
    // The editor connected its own slot to this signal first, so the text is already corrected
    // here.
    m_currentText = m_editor->toPlainText();
}

void KTabPaneRenameWidget::onEditShowMenu()
{
    m_menuShown = true;
}

void KTabPaneRenameWidget::tryFinishRename()
{
    // A context menu shown since the edit began, or since the last call, makes one call do
    // nothing. The flag is cleared by that, and the next call asks only where the pointer is.
    if (!std::exchange(m_menuShown, false) && !containsCursor())
        onRenamingComplete();
}

void KTabPaneRenameWidget::onRenamingComplete()
{
    // Return and the loss of the focus may both ask for this. The first request starts the timer
    // and later ones do not prolong it; a cancel within the 200 ms still drops the name.
    if (m_session.isOpen() && !m_commitTimer->isActive())
        m_commitTimer->start();
}

/// The click that asked for this may have hidden the panel since.
void KTabPaneRenameWidget::commit(bool notify)
{
    const QString text = m_currentText;
    endEdit(notify);
    // endEdit() has put the old title back, so returning here leaves the label right.
    if (!delegate() || text == m_openingText || text == m_baseName || text.trimmed().isEmpty())
        return;
    // The new name is shown before the outcome is known; a rename that does not start takes it
    // back through updateTitle().
    showTitle(text);
    // Connected before the call, so that a state emitted during rename() is not missed.
    // UniqueConnection keeps repeated renames from stacking up connections.
    connect(delegate(), &TabStatusDelegate::sigRenameState, this, &KTabPaneRenameWidget::onRenameState,
            Qt::UniqueConnection);
    delegate()->rename(withSuffix(text, delegate()->suffix()));
}

void KTabPaneRenameWidget::onRenameState(RenameState state)
{
    if (state == RenameState::NotStarted)
        onRenameError();
}

void KTabPaneRenameWidget::onRenameError()
{
    updateTitle();
}

void KTabPaneRenameWidget::onRenamingCancel()
{
    cancelAITask();
    endEdit(true);
}

void KTabPaneRenameWidget::closeEdit()
{
    endEdit(false);
}

void KTabPaneRenameWidget::officeSpaceNotify(const QMap<QString, QString> &notice)
{
    // Such a notice also comes after a rename has ended, when the pointer may already have called the panel up again.
    if (isFileStateNotice(notice) && m_session.isOpen())
        endEdit(true);
}

void KTabPaneRenameWidget::endEdit(bool notify)
{
    m_commitTimer->stop();
    // This can only clear the hover, when the pointer is no longer on the row; enterEvent() sets
    // it.
    m_hovered = m_hovered && containsCursor();
    update();

    if (m_session.isOpen()) {
        m_session.end(); // first, or the editor's loss of the focus would commit
        m_editor->hide();
        // The old name; commit() replaces it afterwards if the rename goes ahead.
        showTitle(m_baseName);
        m_titleLabel->textLabel()->show();
        updateAIControls();
        reportAIResult();
    }
    // Sent even when no edit was open.
    if (notify)
        emit m_owner->sigNotifyAction(NotifyActionType::HideUnlessHovered);
}

// The frame

bool KTabPaneRenameWidget::containsCursor() const
{
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void KTabPaneRenameWidget::enterEvent(QEvent *)
{
    m_hovered = true;
    update();
}

void KTabPaneRenameWidget::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void KTabPaneRenameWidget::paintEvent(QPaintEvent *)
{
    if (m_notRenamable || (!m_hovered && !isEditing()))
        return;
    QPainter painter(this);
    drawPanel(&painter, rect(), getColorFromTheme(kThemeClass, Prop_Background),
              getColorFromTheme(kThemeClass, Prop_Border),
              {AllCorners, KLiteStyle::dpiScaled(getHintFromTheme(kThemeClass, Prop_BorderRadius))});
}

void KTabPaneRenameWidget::hideEvent(QHideEvent *event)
{
    // Nothing here ends the edit: the session stays open, and a running commit timer still fires.
    KNuboDlgMouseHook::unhook();
    cancelAITask();
    hideToasts();
    QWidget::hideEvent(event);
}

} // namespace knubodlg
