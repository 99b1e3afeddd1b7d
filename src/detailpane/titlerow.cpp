#include "detailpane/titlerow.h"

#include "controls/globalresource.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/renamingeditor.h"
#include "core/mousehook.h"
#include "detailpane/basedetailpane.h"
#include "widgets/litestyle.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolTip>

namespace knubodlg {

namespace {

constexpr int kLineHeight = 23;
constexpr int kMaxLines = 2;
constexpr int kRefitDelayMs = 10;
/// For folder, name and suffix: with the separator and the dot they make a path of 255 characters.
constexpr int kPathRoom = 253;

} // namespace

TabStatusRenamePane::TabStatusRenamePane(QWidget *parent, KBaseTabDetailPane *owner)
    : QWidget(parent)
    , m_owner(owner)
    , m_titleLabel(new KLiteClickableCotnentLabelEx(this))
    , m_editor(new KNubodlgRenamingEditor(this))
    , m_session(owner)
{
    initUI();

    using Editor = KNubodlgRenamingEditor;
    using Row = TabStatusRenamePane;
    connect(m_titleLabel->clickableLabel(), &KLiteClickableLabel::labelClicked, this, &Row::onFileNameClicked);
    connect(m_editor, &Editor::sigComplete, this, &Row::onRenamingComplete);
    connect(m_editor, &Editor::sigLineCountChange, this, &Row::onRenamingEditorLineCountChange);
    connect(m_editor, &Editor::sigCompleteEmptyName, this, &Row::onRenamingCompleteEmptyName);
    connect(m_editor, &Editor::sigCancel, this, &Row::onCancel);
    connect(m_editor, &Editor::sigHide, this, &Row::onEditHide);
    connect(m_editor, &Editor::sigShowMenu, this, &Row::onEditShowMenu);

    m_updaters.add(itemkey::kTitleIcon, [this] { updateTitleIcon(); });
    m_updaters.add(itemkey::kTitle, [this] { updateTitle(); });
}

TabStatusRenamePane::~TabStatusRenamePane()
{
    m_editor->disconnect(this); // it is about to lose the focus
    KNuboDlgMouseHook::unhook();
}

void TabStatusRenamePane::initUI()
{
    KLiteUi::setSpyName(m_titleLabel->iconWidget(), "tab_status_namepane_lite_label");
    KLiteUi::setSpyName(m_titleLabel, "tab_status_namepane_lite_label_icon_label_content_icon_and_filename");
    setUpTitleLabel(m_titleLabel, 3, 6);
    m_titleLabel->applyThemeClass("TabDetailPane::TitleLabel");
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    KLiteLabel *text = m_titleLabel->textLabel();
    text->setMultiLinesTextAutoElide(true);
    text->setFixedWidth(KLiteStyle::px(228));
    text->setFixedLineHeight(KLiteStyle::px(kLineHeight));

    m_editor->hide();
    m_editor->setMargins(KLiteStyle::dpiScaledMargins(4, 2, 4, 2));
    m_editor->setHeightOnly(true);
    m_editor->setFixedWidth(KLiteStyle::px(232));

    for (QWidget *widget : std::initializer_list<QWidget *>{m_titleLabel, m_editor}) {
        widget->setMinimumHeight(KLiteStyle::px(kLineHeight));
        widget->setMaximumHeight(KLiteStyle::px(kLineHeight * kMaxLines));
    }

    auto *layout = new QHBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(m_titleLabel, 0, Qt::AlignTop);
    layout->addSpacing(KLiteStyle::px(6));
    layout->addWidget(m_editor);
    layout->addStretch();
}

// The title

void TabStatusRenamePane::updateState(const QList<QString> &changedKeys)
{
    if (m_owner->delegate())
        m_updaters.run(changedKeys);
}

void TabStatusRenamePane::updateTitleIcon()
{
    showTabIcon(m_titleLabel, *m_owner);
    m_titleLabel->setText(m_titleLabel->getText());
}

void TabStatusRenamePane::updateTitle()
{
    m_titleLabel->setText(m_owner->delegate()->title());
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents, !m_owner->isElementEnabled(PaneElement::Title));
}

void TabStatusRenamePane::reset()
{
    endEdit(false);
    m_titleLabel->setIconLoading(false);
    m_titleLabel->setText({});
    m_titleLabel->setIcon({});
}

void TabStatusRenamePane::onRenameState()
{
    m_titleLabel->setIconLoading(true);
    QTimer::singleShot(0, this, &TabStatusRenamePane::onAdjustSizeTimeout);
}

void TabStatusRenamePane::onRenameError()
{
    m_titleLabel->setIconLoading(false);
}

void TabStatusRenamePane::onAdjustSizeTimeout()
{
    emit m_owner->sigNotifyAction(NotifyActionType::Refit);
}

void TabStatusRenamePane::showNotSupportTip(RenameNotSupportType reason)
{
    const QString text = helper::getRenameNotSupportText(reason);
    if (text.isEmpty())
        return;
    m_titleLabel->setFocus(Qt::OtherFocusReason);
    QToolTip::showText(m_titleLabel->mapToGlobal(m_titleLabel->rect().bottomLeft()), text, m_titleLabel);
}

// Opening the editor

bool TabStatusRenamePane::isEditing() const
{
    return m_editor->isVisible();
}

/// Also after the click that ends the edit has hidden the panel.
bool TabStatusRenamePane::isEditOpen() const
{
    return !m_editor->isHidden();
}

void TabStatusRenamePane::clickTitle()
{
    if (isVisible() && !isEditOpen())
        emit m_titleLabel->clickableLabel()->labelClicked();
}

void TabStatusRenamePane::onFileNameClicked()
{
    if (beginEdit())
        reportRenameClick(*m_owner);
}

void TabStatusRenamePane::onRenameRetryClicked()
{
    onRenameCancelClicked();
    beginEdit();
}

bool TabStatusRenamePane::beginEdit()
{
    if (!m_owner->delegate())
        return false;
    RenameNotSupportType reason = RenameNotSupportType::None;
    if (!m_owner->delegate()->canRename(m_titleLabel->getText(), &reason)) {
        showNotSupportTip(reason);
        return false;
    }

    prepareEditor();
    m_titleLabel->textLabel()->hide();
    // The label shrinks to its icon now, not in a later layout pass, so that the editor opens where it is drawn:
    // a press that came with the opening click is checked against it.
    m_titleLabel->layout()->activate();
    m_editor->show();
    takeKeyboard(m_editor);
    onRenamingEditorLineCountChange(m_editor->getLineCount());
    m_editor->textEdit()->selectAll();

    m_menuShown = false;
    m_session.begin();
    emit m_owner->sigNotifyAction(NotifyActionType::Refit);
    return true;
}

void TabStatusRenamePane::prepareEditor()
{
    TabStatusDelegate *delegate = m_owner->delegate();
    const QFileInfo file(delegate->documentPath());
    const int room = kPathRoom - file.suffix().size() - file.path().size();
    const int cap = maxNameLength(delegate->fileSrc());
    const KLiteLabel *text = m_titleLabel->textLabel();

    m_editor->setShowBorder(true);
    m_editor->setFileInfo(delegate->fileName(m_titleLabel->getText()), text->font(), false, {}, qMin(cap, room), false,
                          cap);
    m_editor->setEditPos(text->pos());
    m_editor->setLineSize({text->width(), KLiteStyle::px(kLineHeight)});
    m_editor->updateEditGeometry({});
}

void TabStatusRenamePane::onRenamingEditorLineCountChange(int lines)
{
    m_editor->setFixedHeight(KLiteStyle::px(kLineHeight) * qMin(lines, kMaxLines));
    QTimer::singleShot(kRefitDelayMs, this, &TabStatusRenamePane::onAdjustSizeTimeout);
}

// Ending the edit. The editor also completes when this row hides it, which means nothing.

void TabStatusRenamePane::onRenamingComplete(const QString &, const QString &newName)
{
    if (!isEditOpen())
        return;
    if (TabStatusDelegate *delegate = m_owner->delegate()) {
        if (delegate->localStateKind() == LocalStateKind::Uploading)
            showNotSupportTip(RenameNotSupportType::Uploading);
        else if (newName != delegate->fileName(m_titleLabel->getText()))
            delegate->rename(newName);
    }
    endEdit(true);
}

void TabStatusRenamePane::onRenamingCompleteEmptyName()
{
    if (isEditOpen())
        endEdit(true);
}

void TabStatusRenamePane::onCancel()
{
    endEdit(true);
}

void TabStatusRenamePane::onEditHide()
{
    endEdit(false);
}

void TabStatusRenamePane::onRenameCancelClicked()
{
    m_titleLabel->setIconLoading(false);
    endEdit(false);
}

void TabStatusRenamePane::onEditShowMenu()
{
    m_menuShown = true;
}

void TabStatusRenamePane::tryFinishRename()
{
    if (std::exchange(m_menuShown, false))
        return;
    if (isEditOpen() && !m_editor->geometry().contains(mapFromGlobal(QCursor::pos())))
        m_editor->tryStopEditing();
}

void TabStatusRenamePane::officeSpaceNotify(const QMap<QString, QString> &notice)
{
    // Such a notice also comes after a rename has ended, when the pointer may already have called the panel up again.
    if (isFileStateNotice(notice) && isEditOpen())
        endEdit(true);
}

void TabStatusRenamePane::endEdit(bool notify)
{
    m_editor->hide();
    m_titleLabel->textLabel()->show();
    m_titleLabel->setFocus(Qt::OtherFocusReason);
    m_session.end();
    if (notify)
        emit m_owner->sigNotifyAction(NotifyActionType::HideUnlessHovered);
}

void TabStatusRenamePane::hideEvent(QHideEvent *event)
{
    KNuboDlgMouseHook::unhook();
    QWidget::hideEvent(event);
}

} // namespace knubodlg
