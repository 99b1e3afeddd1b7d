/*
 * Binds a detail pane to one delegate at a time and carries messages between the two. Changes from
 * the delegate reach the pane's updateState(), after which the panel is asked to fit itself again;
 * the delegate's own notify actions are passed on unchanged. The rest answers questions about the
 * delegate, with an empty or false result where none is set, and builds telemetry from its data.
 * Reports need setDelegate() to have run, since without a delegate none is sent.
 */
#include "detailpane/basedetailpane.h"

#include "config/log.h"
#include "config/telemetry.h"
#include "controls/helper.h"
#include "controls/keyboard.h"
#include "detailpane/panecontent.h"
#include "detailpane/statuspanel.h"
#include "shell/tab.h"
#include "widgets/litestyle.h"

namespace knubodlg {

namespace {

constexpr int kPaneWidth = 282;
constexpr char kShowEvent[] = "filetagattribute_show";
constexpr char kOnlineFile[] = "onlinefile";
constexpr int kRefusalToastMs = 5000;

/// The fields that a report carries besides the document's type.
QStringList commonFieldsOf(const QString &event)
{
    static const QStringList onlineFields{"status", "file_src", "usertype", "integritycheckvalue",
                                          "fileid", "login",    "filesize"};
    static const QHash<QString, QStringList> fields{
        {"filetagattribute_save_click", {}},
        {"filetagattribute_exceedlimit_show", {}},
        {"filetagattribute_exceedlimit_click", {}},
        {"filetagattribute_rename_click", {}},
        {"filetagattribute_backupdrive", onlineFields},
        {"filetagattribute_convertonlinefile", onlineFields},
        {kShowEvent, {"status", "file_src", "integritycheckvalue", "fileid"}},
        {"filetagattribute_upload_click", {"status", "file_src", "usertype"}},
    };
    // An event missing from the table gets status and file_src, whereas one listed with an empty
    // list gets neither: a rename click carries just the type and the caller's parameters.
    return fields.value(event, {"status", "file_src"});
}

} // namespace

KBaseTabDetailPane::KBaseTabDetailPane(QWidget *parent)
    : KLiteWidget(parent)
{
    applyThemeClass("TabDetailPane::DetailPane");
    setFixedWidth(KLiteStyle::px(kPaneWidth));
}

KBaseTabDetailPane::~KBaseTabDetailPane() = default;

void KBaseTabDetailPane::setDelegate(const std::shared_ptr<TabStatusDelegate> &delegate)
{
    // The old connections must go first, because a delegate kept alive elsewhere would still drive
    // this pane. It also means that setting the same delegate twice does not double its
    // connections.
    if (m_delegate) {
        disconnect(m_delegate.get(), &TabStatusDelegate::sigStateChange, this, &KBaseTabDetailPane::onStateChange);
        disconnect(m_delegate.get(), &TabStatusDelegate::sigNotifyAction, this, &KBaseTabDetailPane::sigNotifyAction);
        disconnect(m_delegate.get(), &TabStatusDelegate::sigRenameError, this, &KBaseTabDetailPane::onRenameRefused);
    }
    disconnectDelegate();

    if (delegate) {
        connect(delegate.get(), &TabStatusDelegate::sigStateChange, this, &KBaseTabDetailPane::onStateChange);
        connect(delegate.get(), &TabStatusDelegate::sigNotifyAction, this, &KBaseTabDetailPane::sigNotifyAction);
        connect(delegate.get(), &TabStatusDelegate::sigRenameError, this, &KBaseTabDetailPane::onRenameRefused);
    }
    connectDelegate(delegate.get());
    // Assigned last, because disconnectDelegate() finds the old delegate through delegate(), and
    // connectDelegate() is told that the new one is not there yet. This also releases the pane's
    // share of the old delegate.
    m_delegate = delegate;
}

void KBaseTabDetailPane::onRenameRefused(const QString &text)
{
    // The title row only puts the name back; why the cloud or the disk refused is told over the pane, as the panes
    // tell other refusals.
    if (m_delegate && !text.isEmpty())
        m_delegate->showToast({}, kToastError, text, kRefusalToastMs, true);
}

QString KBaseTabDetailPane::itemValue(const QString &key) const
{
    return m_delegate ? m_delegate->itemValue(key) : QString();
}

bool KBaseTabDetailPane::isElementShown(PaneElement element) const
{
    return m_delegate && helper::containsFlags(m_delegate->elementState(element), kElementShown);
}

bool KBaseTabDetailPane::isElementEnabled(PaneElement element) const
{
    return m_delegate && helper::containsFlags(m_delegate->elementState(element), kElementEnabled);
}

QPointer<MainTabStatusPanel> KBaseTabDetailPane::panel() const
{
    // m_panel is a weak pointer, so this is null once the panel is gone, and callers must test it.
    return qobject_cast<MainTabStatusPanel *>(m_panel);
}

void KBaseTabDetailPane::setPanel(MainTabStatusPanel *panel)
{
    m_panel = panel;
}

bool KBaseTabDetailPane::isRenameMode() const
{
    return panel() && panel()->isRenameMode();
}

void KBaseTabDetailPane::scheduleMenuRename()
{
    if (isRenameMode())
        afterWindowsSettle(this, kMenuRenameDelayMs, [this] { onMenuRenameTimeout(); });
}

void KBaseTabDetailPane::refreshData()
{
    if (m_delegate)
        m_delegate->onRefreshData();
}

void KBaseTabDetailPane::hidePane()
{
    emit sigNotifyAction(NotifyActionType::Hide);
}

void KBaseTabDetailPane::activateTab()
{
    if (m_delegate && m_delegate->tab())
        m_delegate->tab()->activate();
}

void KBaseTabDetailPane::onStateChange(const QList<QString> &changedKeys)
{
    // The content changes before the refit is asked for, so that the panel can measure the new
    // rows.
    updateState(changedKeys);
    emit sigNotifyAction(NotifyActionType::Refit);
}

// Reports

QString KBaseTabDetailPane::reportType() const
{
    // Needs a delegate; both callers check for one first. A delegate without a type name is
    // reported under the panel's widget type, or type 0 when there is no panel.
    const QString name = m_delegate->reportTypeName();
    return name.isEmpty() ? helper::getAppTypeName(panel() ? panel()->widgetType() : 0).toLower() : name;
}

QString KBaseTabDetailPane::reportStatus() const
{
    // Loading wins over unactivated when both hold.
    if (m_delegate->isLoading())
        return "loading";
    return m_delegate->isUnactivated() ? "unactivated" : "normal";
}

void KBaseTabDetailPane::dataReport(const QString &event, const QMap<QString, QString> &params)
{
    logInfo("labelpanel KZephTabFilePane::dataReport eventName:%1", event);
    if (!m_delegate)
        return;

    const EventFields known{
        {"status", reportStatus()},
        {"file_src", helper::getReportFileSrc(m_delegate->fileSrc())},
        {"usertype", helper::getUserType()},
        {"integritycheckvalue", itemValue(itemkey::kFileIcv)},
        {"fileid", itemValue(itemkey::kFileId)},
        {"login", m_delegate->isLogin() ? "true" : "false"},
        {"filesize", itemValue(itemkey::kFileSize)},
    };
    EventFields fields{{"type", reportType()}};
    for (const QString &name : commonFieldsOf(event))
        fields.insert(name, known[name]);
    // Inserted after the known fields so that a caller's value replaces one of the same name.
    for (auto param = params.begin(); param != params.end(); ++param)
        fields.insert(param.key(), param.value());
    // Done last, so an online document overrides even a file_src from the caller. An upload click
    // on one sends type, status, usertype and the file_src "onlinefile".
    if (fields.contains("file_src") && m_delegate->isOnlineFile())
        fields.insert("file_src", kOnlineFile);
    postGeneralEvent(event, fields);
}

void KBaseTabDetailPane::showReport(const QMap<QString, QString> &params)
{
    if (!m_delegate)
        return;
    StringMap fields = params;
    onReportEvent(kShowEvent, fields);
    // Set after onReportEvent(), so neither the pane's own fields nor the caller's can replace the
    // type or status.
    fields.insert("type", reportType());
    fields.insert("status", reportStatus());
    m_delegate->reportPaneShow(fields);
}

} // namespace knubodlg
