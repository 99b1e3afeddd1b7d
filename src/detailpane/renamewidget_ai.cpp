// The assistant's offer to name the document, under the open editor.

#include "detailpane/renamewidget.h"

#include "config/dvxitem.h"
#include "config/log.h"
#include "controls/helper.h"
#include "controls/panelook.h"
#include "detailpane/basedetailpane.h"
#include "detailpane/renameeditor.h"
#include "runtime/i18n.h"
#include "runtime/switches.h"
#include "services/aifilenamingtaskmgr.h"
#include "services/aiprotocol.h"
#include "shell/libraries.h"
#include "shell/mainwindow.h"
#include "shell/pluginmanager.h"
#include "shell/pluginwidget.h"
#include "widgets/dralvex.h"
#include "widgets/kdbutton.h"
#include "widgets/litestyle.h"
#include "widgets/litetoast.h"
#include "widgets/movielabel.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMovie>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QUuid>

namespace knubodlg {

namespace {

constexpr LogModule kLog{"KTabPaneRenameWidget"};
constexpr char kEntryPlugin[] = "davidazizuzizovaz";

constexpr qint64 kAssistantProject = 128;
constexpr qint64 kEntryItem = 70164;
constexpr qint64 kResultItem = 70869;

constexpr int kShowReportRate = 1000;
constexpr int kToastTop = 188;

void note(LogLevel level, const QString &text, const std::source_location &where = std::source_location::current())
{
    kLog.write(level, formatText("%1, %2", functionName(where), text));
}

bool readSwitch(qint64 item, const char *key)
{
    const KDralvexDataPtr record = dvx::firstRecord(kAssistantProject, item);
    return record && record->isEnabled() && !record->isExpired()
           && record->jsonValue().toObject().toVariantMap().value(key).toBool();
}

void report(const QString &event, const QHash<QString, QString> &fields, int rate = 1)
{
    if (KAIFileNamingTaskMgr *manager = KAIFileNamingTaskMgr::instance())
        manager->reportEvent(event, fields, rate);
}

bool isTaskRunning()
{
    const KAIFileNamingTaskMgr *manager = KAIFileNamingTaskMgr::instance();
    return manager && manager->isTaskRunning();
}

/// A button that leaves the focus, and with it the edit, where it is.
kd::KDButton *createButton(const QString &text, QWidget *parent)
{
    auto *button = new kd::KDButton(parent);
    button->setButtonType(kd::KDButton::ButtonType::Light);
    button->setButtonSize(kd::KDButton::ButtonSize::Small);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setText(text);
    button->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    return button;
}

} // namespace

// Building the entry

void KTabPaneRenameWidget::buildAIEntry()
{
    if (!nxl::kcmc::support("AIFileNamingUI") || nxl::i18n::internationalUi(true))
        return;
    // The row and the toasts are made when an edit first offers the entry or runs a task.
    m_aiNamingAction = new QAction(formatText("%1(&N)", tr("ai naming")), this);
    connect(m_aiNamingAction, &QAction::triggered, this, &KTabPaneRenameWidget::onAIFileNamingBtnClick);
    connect(m_editor, &KTabPaneRenameEditor::sigInput, this, &KTabPaneRenameWidget::onRenameInput);
    connectSkinChanged(this, &KTabPaneRenameWidget::onSkinChanged);
    updateAIControls();

    loadCopilotEntryLitePlugin();
    KDralvex *centre = KDralvex::getInstance();
    if (centre && centre->hasInitFinished(kAssistantProject))
        watchAISwitches();
    else if (centre)
        centre->addInitFinishedWatch(kAssistantProject, this, SLOT(onDralvexInitFinished(qint64)));
}

void KTabPaneRenameWidget::buildAIRow()
{
    if (m_aiNamingButton)
        return;
    m_aiNamingButton = createButton(tr("ai naming"), this);
    connect(m_aiNamingButton, &QAbstractButton::clicked, this, &KTabPaneRenameWidget::onAIFileNamingBtnClick);

    m_aiThinkingLabel = new QLabel(tr("ai thinking..."), this);
    m_aiThinkingLabel->setFixedHeight(KLiteStyle::px(19));
    m_aiThinkingLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_aiStopButton = createButton(tr("stop ESC"), this);
    m_aiStopButton->setIcon(KDrawHelper::loadIcon("ai_file_naming_stop"));
    connect(m_aiStopButton, &QAbstractButton::clicked, this, &KTabPaneRenameWidget::onAIFileNamingStopBtnClick);

    auto *row = new QHBoxLayout;
    m_aiRow = row;
    row->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    row->addSpacing(KLiteStyle::px(4));
    row->addWidget(m_aiThinkingLabel);
    row->addSpacing(KLiteStyle::px(8));
    row->addWidget(m_aiNamingButton);
    row->addWidget(m_aiStopButton);
    m_mainLayout->addLayout(row);
    onSkinChanged();
}

/// It plays while a task runs, and only then is its animation loaded.
void KTabPaneRenameWidget::buildAILoadingMark()
{
    if (m_aiLoadingMark)
        return;
    m_aiLoadingMark = new KMovieLabel(":/icons/ai_loading.webp", this);
    m_aiLoadingMark->setFixedSize(KLiteStyle::dpiScaledSize(18, 16));
    m_aiLoadingMark->setScaledContents(false);
    m_aiLoadingMark->setFrameSize(KLiteStyle::dpiScaledSize(16, 16));
    m_aiRow->insertWidget(0, m_aiLoadingMark);
}

KLiteToastWidget *KTabPaneRenameWidget::tipToast()
{
    if (!m_tipToast) {
        m_tipToast = createToast();
        m_tipToast->setMessageType(KLiteToastWidget::MessageType::Information);
        m_tipToast->setHoverStayMode(true);
    }
    return m_tipToast;
}

KLiteToastWidget *KTabPaneRenameWidget::resultToast()
{
    if (!m_resultToast) {
        m_resultToast = createToast();
        m_resultToast->setMessageType(KLiteToastWidget::MessageType::Success);
    }
    return m_resultToast;
}

KLiteToastWidget *KTabPaneRenameWidget::createToast()
{
    auto *toast = new KLiteToastWidget(this, Qt::ToolTip);
    toast->setDefaultCloseBtnVisible(false);
    toast->setShowStayDuration(2000);
    toast->setShowUpDuration(300);
    toast->setShowOffDuration(300);
    toast->setAnchorOffset({0, KLiteStyle::px(kToastTop) - toast->contentsMargins().top()});
    toast->installEventFilter(this);
    return toast;
}

void KTabPaneRenameWidget::onSkinChanged()
{
    using namespace KDrawHelper;
    if (!m_aiNamingButton)
        return;
    m_aiNamingButton->setIcon(loadIcon(isDarkSkin() ? "ai_file_naming_dark" : "ai_file_naming"));
    helper::applyTextColor(m_aiThinkingLabel, getColorFromTheme("CommonThemePalette", "kd-color-text-secondary"));
}

void KTabPaneRenameWidget::loadCopilotEntryLitePlugin()
{
    // The registry resolves the folder against the installation.
    KLibraries *libraries = KLibraries::getInstance();
    if (!libraries)
        note(LogLevel::Warning, "KLibraries::getInstance is nullptr");
    else if (libraries->item(kEntryPlugin))
        note(LogLevel::Info, "davidazizuzizovaz plugin is already loaded");
    else if (!libraries->loadPluginByDllName(kEntryPlugin, kEntryPlugin, formatText("./addons/%1", kEntryPlugin)))
        note(LogLevel::Warning, "Failed to load kcopilotentrylite plugin");
}

// The switches

void KTabPaneRenameWidget::watchAISwitches()
{
    for (const qint64 item : {kEntryItem, kResultItem}) {
        if (KDralvex *centre = KDralvex::getInstance())
            centre->addWatch(kAssistantProject, item, this, SLOT(onDralvexChanged(qint64, qint64)));
        onDralvexChanged(kAssistantProject, item);
    }
}

void KTabPaneRenameWidget::onDralvexInitFinished(qint64 project)
{
    if (project == kAssistantProject)
        watchAISwitches();
}

void KTabPaneRenameWidget::onDralvexChanged(qint64 project, qint64 item)
{
    if (project == kAssistantProject && item == kEntryItem)
        m_aiEntryVisible = readSwitch(item, "ai_file_naming_entry_visible");
    else if (project == kAssistantProject && item == kResultItem)
        m_sendAIResult = readSwitch(item, "send_ai_filenaming_result");
}

// Offering it

QString KTabPaneRenameWidget::currentComponent() const
{
    if (!delegate())
        return {};
    note(LogLevel::Info, formatText("widgetType: %1", delegate()->widgetType()));
    static const QHash<int, QString> components{{KZephPluginWidget::Writer, "tyx"},
                                                {KZephPluginWidget::Spreadsheet, "ygo"},
                                                {KZephPluginWidget::Presentation, "zov"},
                                                {KZephPluginWidget::Pdf, "pdf"}};
    return components.value(delegate()->widgetType());
}

bool KTabPaneRenameWidget::isAIEntryOffered() const
{
    return m_aiEntryVisible && !currentComponent().isEmpty();
}

QAction *KTabPaneRenameWidget::aiNamingAction() const
{
    return isAIEntryOffered() ? m_aiNamingAction : nullptr;
}

void KTabPaneRenameWidget::bindAIDocument()
{
    if (KAIFileNamingTaskMgr *manager = KAIFileNamingTaskMgr::instance())
        manager->setCurrentSubPage(delegate()->tyxSubPage(), currentComponent());
}

void KTabPaneRenameWidget::showAIEntry()
{
    m_aiName.clear();
    updateAIControls();
    if (isAIEntryOffered())
        report("ai_show", {{"entry_type", "standalone"}}, kShowReportRate);
}

/// The editor is locked exactly while it waits for a suggestion.
void KTabPaneRenameWidget::updateAIControls()
{
    if (!m_aiNamingAction)
        return;
    const bool running = m_session.isOpen() && isTaskRunning();
    const bool offered = m_session.isOpen() && !running && isAIEntryOffered();
    m_editor->innerEdit()->setReadOnly(running);
    m_aiNamingAction->setVisible(offered);
    if (!m_aiNamingButton && !running && !offered)
        return;
    buildAIRow();
    m_aiNamingButton->setDown(false);
    m_aiNamingButton->setVisible(offered);
    if (running)
        buildAILoadingMark();
    if (m_aiLoadingMark)
        m_aiLoadingMark->setVisible(running);
    m_aiThinkingLabel->setVisible(running);
    m_aiStopButton->setDown(false);
    m_aiStopButton->setVisible(running);
}

// The task

void KTabPaneRenameWidget::onAIFileNamingBtnClick()
{
    report("ai_click", {{"entry_type", "standalone"}});
    const QString trackId = QUuid::createUuid().toString(QUuid::Id128);
    if (KAIFileNamingTaskMgr *manager = KAIFileNamingTaskMgr::instance())
        manager->setTrackId(trackId);
    report("ai_open", {{"track_id", trackId}});

    const QString component = currentComponent();
    const KPluginManager *plugins = KPluginManager::getInstance();
    QObject *entry = plugins ? plugins->getPluginInstanceObject(kEntryPlugin) : nullptr;
    if (!entry)
        return;
    const QVariantMap parameters{{"product_name", ainaming::kProductName},
                                 {"open_position", "file_tabpanel"},
                                 {"intention_code", ainaming::intentionCode(component)},
                                 {"comp", component}};
    m_awaitingAIAccess = true;
    QMetaObject::invokeMethod(entry, "checkAIAccess", Q_ARG(QVariantMap, parameters), Q_ARG(QObject *, this),
                              Q_ARG(QString, "onCheckAIAccess"));
}

/// Why no task can start; empty when one can.
QString KTabPaneRenameWidget::accessProblem(bool proceed, const QVariantMap &answer) const
{
    if (!proceed)
        return "bContinue is false!";
    if (!answer.value("ai_available").toBool() || !answer.value("can_continue").toBool())
        return "aiAvaliable or canContinue is false!";
    if (!m_owner->isVisible())
        return "Detail pane is nullptr or not visible";
    if (!KAIFileNamingTaskMgr::instance())
        return "AI file naming task manager is nullptr";
    return {};
}

void KTabPaneRenameWidget::onCheckAIAccess(bool proceed, const QVariantMap &answer)
{
    const bool awaited = std::exchange(m_awaitingAIAccess, false);
    if (const QString problem = accessProblem(proceed, answer); !problem.isEmpty()) {
        note(LogLevel::Warning, problem);
        emit m_owner->sigNotifyAction(NotifyActionType::HideUnlessHovered);
        return;
    }
    if (!awaited) // the user has given up, or gone on to another document
        return;

    KAIFileNamingTaskMgr *manager = KAIFileNamingTaskMgr::instance();
    connect(manager, &KAIFileNamingTaskMgr::sigFileNamingTaskResult, this, &KTabPaneRenameWidget::onAIFileNamingResult,
            Qt::UniqueConnection);
    // Locked first: a start that fails has its result, which unlocks, before it returns.
    m_editor->innerEdit()->setReadOnly(true);
    manager->startTask(m_currentText);
    if (m_session.isOpen())
        updateAIControls();
    else
        beginEdit();
}

void KTabPaneRenameWidget::onAIFileNamingResult(bool success, const QString &name, const QString &message)
{
    if (!m_session.isOpen())
        beginEdit();
    if (success) {
        m_aiName = name;
        QTextCursor cursor = m_editor->innerEdit()->textCursor();
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(name);
        cursor.endEditBlock();
        m_editor->onTextChanged();
        m_editor->innerEdit()->verticalScrollBar()->setValue(0);
    }
    showToast(success ? resultToast() : tipToast(), message);
    updateAIControls();
}

void KTabPaneRenameWidget::onAIFileNamingStopBtnClick()
{
    cancelAITask();
}

void KTabPaneRenameWidget::cancelAITask()
{
    m_awaitingAIAccess = false;
    if (isTaskRunning())
        KAIFileNamingTaskMgr::instance()->cancelTask(false);
    updateAIControls();
}

void KTabPaneRenameWidget::onRenameInput()
{
    if (isTaskRunning())
        showToast(tipToast(), tr("AI naming is in progress, please be patient"));
}

void KTabPaneRenameWidget::reportAIResult()
{
    if (m_aiName.isEmpty() || isTaskRunning())
        return;
    const QString abandoned = m_sendAIResult ? formatText("abandon|%1|%2", m_aiName, m_currentText) : "abandon";
    report("ai_resultuse",
           {{"ai_filenaming", "filenaming"}, {"answer_use", m_currentText == m_aiName ? "use" : abandoned}});
}

// The toasts

void KTabPaneRenameWidget::showToast(KLiteToastWidget *toast, const QString &text)
{
    hideToasts();
    if (KZephMainWindow *mainWindow = KZephApplication::findRelativeZephMainWindow(this)) {
        toast->setDefaultText(text);
        toast->show(mainWindow, Qt::AlignTop);
    }
}

void KTabPaneRenameWidget::hideToasts()
{
    for (QWidget *toast : {m_tipToast, m_resultToast}) {
        if (toast)
            toast->hide();
    }
}

/// Keys that a toast has caught are meant for the editor.
bool KTabPaneRenameWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            onRenamingComplete();
        else if (key == Qt::Key_Escape)
            onRenamingCancel();
        else
            hideToasts();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace knubodlg
