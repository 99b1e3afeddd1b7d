#include "tabpane/filepane.h"

#include "controls/buttons.h"
#include "controls/helper.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/renamerules.h"
#include "controls/renamingeditor.h"
#include "core/mousehook.h"
#include "runtime/settings.h"
#include "shell/tyxsubpage.h"
#include "tabpane/doctabstatuspane.h"
#include "tabpane/renamerules.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QToolTip>

namespace knubodlg {

namespace {

constexpr int kLocalNameLimit = 260;
constexpr int kCloudNameLimit = 240;
constexpr int kPathRoom = 253;
constexpr int kModalOutDelayMs = 200;
constexpr int kEditorLayoutDelayMs = 10;
constexpr double kSpinSeconds = 300;
constexpr double kSpinTurnsPerSecond = 2;
constexpr QChar kLeftToRightMark(0x200E);
/// The last version of the add-in that could not rename.
constexpr char kVersionWithoutRename[] = "1.0.0.29";

} // namespace

void KZephTabFilePane::initFileNameRow()
{
    m_fileNameRow = new QWidget(this);
    m_fileIcon = m_style.makeIcon({}, {16, 19}, {0, 3, 0, 0}, m_fileNameRow);

    m_fileName = new KAutoWrapLabel(m_fileNameRow);
    m_fileName->setWordWrap(true);
    m_fileName->setFont(m_style.valueFont());
    m_fileName->setMinimumSize(KLiteStyle::dpiScaledSize(210, FilePaneStyle::kLineHeight));
    FilePaneStyle::takeRemainingWidth(m_fileName);
    m_style.setTextColor(m_fileName, "filename_label");
    m_fileName->installEventFilter(this);
    connect(m_fileName, &KAutoWrapLabel::clicked, this, &KZephTabFilePane::onFileNameClicked);

    using Editor = KNubodlgRenamingEditor;
    m_editor = new Editor(m_fileNameRow);
    m_editor->setHeightOnly(true);
    FilePaneStyle::takeRemainingWidth(m_editor);
    m_editor->hide();
    connect(m_editor, &Editor::sigComplete, this, &KZephTabFilePane::onRenamingComplete);
    connect(m_editor, &Editor::sigLineCountChange, this, &KZephTabFilePane::onRenamingEditorLineCountChange);
    connect(m_editor, &Editor::sigCompleteEmptyName, this, &KZephTabFilePane::onRenamingCompleteEmptyName);
    connect(m_editor, &Editor::sigCancel, this, &KZephTabFilePane::onCancel);
    connect(m_editor, &Editor::sigHide, this, &KZephTabFilePane::onEditHide);
    connect(m_editor, &Editor::sigShowMenu, this, &KZephTabFilePane::onEditShowMenu);

    QBoxLayout *row = FilePaneStyle::makeBox(Qt::Horizontal, m_fileNameRow);
    row->addWidget(m_fileIcon, 0, Qt::AlignTop);
    row->addSpacing(KLiteStyle::px(6));
    row->addWidget(m_fileName, 1, Qt::AlignTop);
    row->addWidget(m_editor, 1, Qt::AlignTop);
    addShareAndStarButtons(row);
}

void KZephTabFilePane::initRenameStateRow()
{
    const QSize iconBox(16, FilePaneStyle::kLineHeight);
    const QMargins iconMargins(0, 3, 0, 3);
    m_renameStateRow = new QWidget(this);
    m_renameStateRow->hide();

    m_renameSpinner = new KNubodlgRotatableIconButton(m_renameStateRow);
    m_renameSpinner->setFixedSize(KLiteStyle::dpiScaledSize(iconBox));
    m_renameSpinner->setContentsMargins(KLiteStyle::dpiScaledMargins(iconMargins));
    m_renameSpinner->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    m_renameSpinner->setIcon(KDrawHelper::loadIcon("device_loading"));
    m_renameWarning = m_style.makeIcon("label_panel_warning", iconBox, iconMargins, m_renameStateRow);
    m_renameWarning->hide();

    m_renameStatus = m_style.makeValue(m_renameStateRow);
    m_renameStatus->setWordWrap(true);
    FilePaneStyle::takeRemainingWidth(m_renameStatus);
    m_renameRetry = m_style.makeLink(tr("retry"), m_renameStateRow);
    m_renameRetry->hide();
    connect(m_renameRetry, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onRenameRetryClicked);
    KLiteClickableLabel *cancel = m_style.makeLink(tr("cancel"), m_renameStateRow);
    connect(cancel, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onRenameCancelClicked);

    QBoxLayout *row = FilePaneStyle::makeBox(Qt::Horizontal, m_renameStateRow);
    row->addWidget(m_renameSpinner, 0, Qt::AlignTop);
    row->addWidget(m_renameWarning, 0, Qt::AlignTop);
    row->addSpacing(KLiteStyle::px(6));
    row->addWidget(m_renameStatus, 1);
    row->addSpacing(KLiteStyle::px(8));
    row->addWidget(m_renameRetry, 0, Qt::AlignTop);
    row->addSpacing(KLiteStyle::px(6));
    row->addWidget(cancel, 0, Qt::AlignTop);
}

void KZephTabFilePane::setFileName(const QString &name)
{
    m_fileName->setFullText(name.isRightToLeft() ? kLeftToRightMark + name : name);
    wrapFileName();
}

void KZephTabFilePane::wrapFileName()
{
    m_fileName->setText(
        helper::autoWrapText(m_fileName->fullText(), m_fileName->width(), m_fileName->fontMetrics(), "\n"));
}

/// The name that editing starts from: the file's, which lacks the marks of the tab's title.
QString KZephTabFilePane::fileNameText() const
{
    const QString fileName = _getFileName();
    return fileName.isEmpty() ? m_fileName->fullText() : fileName;
}

QString KZephTabFilePane::_getFileName() const
{
    return QFileInfo(m_document.filePath()).fileName();
}

bool KZephTabFilePane::isRenameSupported() const
{
    static const bool forced = nxl::KTYXCloudSettings().value("KNubodlgRenameTest", false).toBool();
    const auto hasOfficeSpace = [](const char *host) { return _checkSupportPlugin(host, "officespace"); };
    return forced
           || (std::ranges::any_of(std::array{"tyx", "zov", "ygo", "pdf"}, hasOfficeSpace)
               && _checkSupportPlugin("nubo", "nubo")
               && _checkSupportPlugin("tyxoffice", "knubodlg", kVersionWithoutRename));
}

bool KZephTabFilePane::_checkRenameSupport(RenameNotSupportType *reason) const
{
    if (!page())
        return false;
    const QString titleMarks = m_fileName->fullText().remove(_getFileName());
    const bool uploading = m_document.item.fileState() == FileState::Uploading;
    *reason = renameRefusal(renameFactsOf(*page(), m_state.location, titleMarks, uploading), staticMetaObject);
    return *reason == RenameNotSupportType::None;
}

void KZephTabFilePane::_showRenameNotSupportTip(RenameNotSupportType reason)
{
    const QString text = helper::getRenameNotSupportText(reason);
    if (text.isEmpty())
        return;
    m_fileName->setFocus(Qt::OtherFocusReason);
    QToolTip::showText(m_fileName->mapToGlobal(m_fileName->rect().bottomLeft()), text, m_fileName);
}

void KZephTabFilePane::onMenuRenameTimeout()
{
    // Editing in a pane that has gone meanwhile would leave it busy, with no way out.
    if (m_fileName->isVisible())
        emit m_fileName->clicked();
}

void KZephTabFilePane::onFileNameClicked()
{
    if (!_editFileName())
        return;
    dataReport("filetagattribute_rename_click", {{"file_src", helper::getReportFileSrc(m_state.location)},
                                                 {"type", helper::getAppTypeName(m_widgetType)},
                                                 {"click_src", m_showMode == kRenameShowMode ? "tag-right" : "tag"}});
}

bool KZephTabFilePane::_editFileName()
{
    if (auto reason = RenameNotSupportType::None; !_checkRenameSupport(&reason)) {
        _showRenameNotSupportTip(reason);
        return false;
    }
    m_modalOutTimer.stop();
    m_skipNextFinish = false;
    _setModal(true);

    const QFileInfo file(m_document.pagePath());
    const int limit = m_state.location == FileSrcType::Local ? kLocalNameLimit : kCloudNameLimit;
    const int nameLimit = qMin(limit, kPathRoom - file.path().size() - file.suffix().size());
    m_editor->setFileInfo(fileNameText(), m_fileName->font(), false, {}, nameLimit, false, limit);
    m_editor->setEditPos(m_fileName->geometry().topLeft());
    m_editor->setLineSize(m_fileName->size());
    m_editor->updateEditGeometry(QPoint(0, 0));

    m_fileName->hide();
    m_editor->show();
    takeKeyboard(m_editor);
    onRenamingEditorLineCountChange(m_editor->getLineCount());
    queueAdjustSize();
    return true;
}

void KZephTabFilePane::onRenamingEditorLineCountChange(int lineCount)
{
    m_editor->setFixedHeight(KLiteStyle::px(2) + lineCount * QFontMetrics(m_style.valueFont()).height());
    queueAdjustSize(kEditorLayoutDelayMs);
}

void KZephTabFilePane::onEditShowMenu()
{
    m_skipNextFinish = true;
}

void KZephTabFilePane::finishEditingUnlessPointedAt()
{
    if (std::exchange(m_skipNextFinish, false))
        return;
    if (m_editor->isVisible() && !m_editor->rect().contains(m_editor->mapFromGlobal(QCursor::pos())))
        m_editor->tryStopEditing();
}

void KZephTabFilePane::onRenamingComplete(const QString &, const QString &newName)
{
    if (!m_editor->isVisible()) {
        onEditHide();
        return;
    }
    if (isItemUploading()) {
        onEditHide();
        _showRenameNotSupportTip(RenameNotSupportType::Uploading);
    } else if (newName == fileNameText()) {
        onEditHide();
    } else {
        startRename(newName);
    }
    queueAdjustSize();
}

void KZephTabFilePane::onRenamingCompleteEmptyName(const QString &, const QString &)
{
    if (m_editor->isVisible())
        onEditHide();
}

void KZephTabFilePane::onCancel(const QString &)
{
    onEditHide();
}

void KZephTabFilePane::onEditHide()
{
    m_editor->hide();
    m_fileName->show();
    m_fileName->setFocus(Qt::OtherFocusReason);
    m_modalOutTimer.start(kModalOutDelayMs);
    queueAdjustSize();
}

void KZephTabFilePane::onSetModalOutTimer()
{
    _setModal(false);
}

void KZephTabFilePane::showRenaming()
{
    m_fileNameRow->hide();
    m_renameStateRow->show();
    m_renameSpinner->show();
    m_renameSpinner->stopRotation();
    m_renameSpinner->startRotation(kSpinSeconds, kSpinTurnsPerSecond, true);
    m_renameWarning->hide();
    m_renameRetry->hide();
    m_renameStatus->setText(tr("rename..."));
    m_renameStatus->setFocus(Qt::OtherFocusReason);
    queueAdjustSize();
}

void KZephTabFilePane::showRenameFailure(const QString &text)
{
    m_renameSpinner->hide();
    m_renameWarning->show();
    m_renameRetry->show();
    m_renameStatus->setText(text);
    _setModal(false);
    queueAdjustSize();
}

void KZephTabFilePane::onRenameRetryClicked()
{
    onRenameCancelClicked();
    _editFileName();
}

void KZephTabFilePane::onRenameCancelClicked()
{
    abandonRename();
}

void KZephTabFilePane::onWaitRefreshDataAfterRenameTimeout()
{
    abandonRename();
}

void KZephTabFilePane::abandonRename()
{
    m_shownRename = 0;
    m_renameWaitTimer.stop();
    m_editor->hide();
    m_fileName->show();
    m_fileNameRow->show();
    m_renameStateRow->hide();
    m_renameSpinner->stopRotation();
    _setModal(false);
    queueAdjustSize();
}

void KZephTabFilePane::_setModal(bool modal)
{
    if (std::exchange(m_modal, modal) == modal)
        return;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_shareButton, m_filledStar, m_hollowStar, m_cloudLocationRow, m_locationRow,
                                          m_cloudVersionRow, m_uploadTipRow, m_recentlySavedRow, m_errorRow}) {
        if (widget)
            widget->setDisabled(modal);
    }

    QWidget *owner = parentWidget();
    if (!owner)
        return;
    owner->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // Only the tab's pane listens to the hook, and only while it is shown.
    if (owner->isVisible() && qobject_cast<KZephDocTabStatusPane *>(owner)) {
        KNuboDlgMouseHook::unhook();
        KNuboDlgMouseHook::hook(owner, !modal);
    }
}

} // namespace knubodlg
