#include "tabpane/filepane.h"

#include "controls/bigerrortipwidget.h"
#include "controls/failurecauses.h"
#include "controls/helper.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/panelook.h"
#include "controls/renamingeditor.h"
#include "controls/statuswidgets.h"
#include "core/requests.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/standalonewindow.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"
#include "tabpane/doctabstatuspane.h"
#include "widgets/infocollector.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>

namespace knubodlg {

namespace {

constexpr int kMenuRenameDelayMs = 100;
constexpr int kShowsPerReport = 10;

KZephCloudFilesStatusMgr *statusMgr()
{
    const KZephApplication *application = KZephApplication::instance();
    return application ? application->cloudFilesStatusMgr() : nullptr;
}

KZephStandaloneWindowHeaderbar *headerBarOf(QWidget *owner)
{
    const auto *standalone = qobject_cast<KZephDocStandaloneInfoPane *>(owner);
    return standalone ? standalone->headerBar() : nullptr;
}

} // namespace

KZephTabFilePane::KZephTabFilePane(QWidget *parent)
    : QWidget(parent)
{
    initUI();
    connectHost();
    m_modalOutTimer.setSingleShot(true);
    connect(&m_modalOutTimer, &QTimer::timeout, this, &KZephTabFilePane::onSetModalOutTimer);
    m_renameWaitTimer.setSingleShot(true);
    connect(&m_renameWaitTimer, &QTimer::timeout, this, &KZephTabFilePane::onWaitRefreshDataAfterRenameTimeout);
    KLiteUi::setSpyName(this, "KZephTabFilePane");
}

KZephTabFilePane::~KZephTabFilePane()
{
    // An open editor would take the loss of its focus for the user's consent.
    m_editor->disconnect(this);
}

void KZephTabFilePane::initUI()
{
    initFileNameRow();
    initRenameStateRow();
    QWidget *separator = m_style.makeSeparator(Qt::Horizontal, this);
    initLocationRow();
    initFileRadarRow();
    initCloudLocationRow();
    initCloudVersionRow();
    initHistoryVersionRow();
    initUploadTipWidget();
    initErrorRow();

    m_progress = new KDriveDataProgressingWidget(this);
    m_progress->hide();
    m_upgradeNotice = new KBigErrorTipWidget(this);
    m_upgradeNotice->setMinimumHeight(KLiteStyle::px(106));
    m_upgradeNotice->hide();
    connect(m_upgradeNotice, &KBigErrorTipWidget::buttonClick, this, &KZephTabFilePane::onBigErrorTipButtonClicked);

    QBoxLayout *column = FilePaneStyle::makeBox(Qt::Vertical, this, {20, 16, 20, 20});
    column->setSpacing(KLiteStyle::px(12));
    column->addWidget(m_fileNameRow);
    column->addWidget(m_renameStateRow);
    column->addSpacing(KLiteStyle::px(4));
    for (QWidget *row : std::initializer_list<QWidget *>{separator, m_locationRow, m_radarRow, m_cloudLocationRow,
                                                         m_cloudVersionRow, m_recentlySavedRow, m_uploadTipRow,
                                                         m_errorRow, m_progress, m_upgradeNotice}) {
        if (row)
            column->addWidget(row);
    }
}

void KZephTabFilePane::connectHost()
{
    if (const KZephCloudFilesStatusMgr *manager = statusMgr())
        connect(manager, &KZephCloudFilesStatusMgr::itemDataChanged, this, &KZephTabFilePane::onItemDataChanged);
    connectSkinChanged(this, &KZephTabFilePane::onSkinChanged);

    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy || !isRepairEnabled())
        return;
    const KNuboEventObject *events = proxy->nuboEventObject();
    connect(events, &KNuboEventObject::SocketDisConnected, this, &KZephTabFilePane::onNuboDisConnected);
    connect(events, &KNuboEventObject::signal_notifyNuboProcessRepairStatusChanged, this,
            &KZephTabFilePane::onNotifyNuboProcessRepairStatusChanged);
}

void KZephTabFilePane::setDocument(KZephTyxSubPage *page, const QIcon &icon)
{
    abandonRename();
    m_document = {};
    m_document.page = page;
    m_state = {};
    m_state.loading = page && page->isLoading();
    m_state.pageWithoutId = page && page->getID() == 0;
    m_history = {};

    m_fileIcon->setPixmap(icon.pixmap(KLiteStyle::dpiScaledSize(16, 16), QIcon::Normal, QIcon::Off));
    setFileName(page ? page->windowTitle() : QString());
    m_location->clear();
    showSavedState({}, {});
    for (QWidget *row : std::initializer_list<QWidget *>{m_radarRow, m_errorRow, m_progress})
        row->hide();
    loadKnowCloudLink();
    updateVisibility();
}

KZephTyxSubPage *KZephTabFilePane::page() const
{
    return m_document.page;
}

QString KZephTabFilePane::Document::pagePath() const
{
    return page ? page->getDocPath() : QString();
}

CloudItemData KZephTabFilePane::hostItemData() const
{
    const KZephCloudFilesStatusMgr *manager = statusMgr();
    const QString path = m_document.pagePath();
    return manager && !path.isEmpty() ? manager->getItemData(KZephCloudFilesStatusMgr::keyOf(path)) : CloudItemData();
}

bool KZephTabFilePane::isUploading() const
{
    return hostItemData().fileState() == FileState::Uploading;
}

bool KZephTabFilePane::isItemOfPage() const
{
    return KZephCloudFilesStatusMgr::keyOf(m_document.item.filePath())
           == KZephCloudFilesStatusMgr::keyOf(m_document.pagePath());
}

bool KZephTabFilePane::isItemUploading() const
{
    return isItemOfPage() && m_document.item.fileState() == FileState::Uploading;
}

bool KZephTabFilePane::isItemUploadFailed() const
{
    return isItemOfPage() && m_document.item.fileState() == FileState::Failed;
}

bool KZephTabFilePane::hasCloudIdentity() const
{
    const CloudItemData &item = m_document.item;
    const bool known = m_state.location == FileSrcType::RoamingLocal ? item.time(itemkey::kFileVersionTime).isValid()
                                                                     : !item.fileId().isEmpty();
    return known && isItemOfPage();
}

bool KZephTabFilePane::isOwnedByOtherAccount() const
{
    return helper::isOtherAccount(m_document.item.value(itemkey::kOwnerUserId));
}

QString KZephTabFilePane::formatFileSize(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * kKiB;
    constexpr qint64 kGiB = kKiB * kMiB;
    // A size out of range reaches here as a negative number.
    bytes = std::max<qint64>(bytes, 0);
    if (bytes < kMiB)
        return QStringLiteral("%1 KB").arg((bytes + kKiB - 1) / kKiB);
    if (bytes < kGiB)
        return QStringLiteral("%1 MB").arg(double(bytes) / kMiB, 0, 'f', 2);
    return QStringLiteral("%1 GB").arg(double(bytes) / kGiB, 0, 'f', 2);
}

KZephTyxSubPage *KZephTabFilePane::documentPage() const
{
    if (auto *tabPane = qobject_cast<KZephDocTabStatusPane *>(parentWidget()))
        return tabPane->tabPage();
    const KZephStandaloneWindowHeaderbar *headerBar = headerBarOf(parentWidget());
    return headerBar ? headerBar->getTyxSubPage() : nullptr;
}

void KZephTabFilePane::hideOwnerPane()
{
    QWidget *owner = parentWidget();
    if (qobject_cast<KZephDocTabStatusPane *>(owner) || qobject_cast<KZephDocStandaloneInfoPane *>(owner))
        owner->hide();
}

void KZephTabFilePane::_activateTab()
{
    if (auto *tabPane = qobject_cast<KZephDocTabStatusPane *>(parentWidget())) {
        if (KZephTab *tab = tabPane->getTab())
            tab->activate();
    } else if (KZephStandaloneWindowHeaderbar *headerBar = headerBarOf(parentWidget())) {
        headerBar->bringDocumentToFront();
    }
}

void KZephTabFilePane::expectReply(const QString &callId, const Document &document)
{
    if (!callId.isEmpty())
        m_awaitedReplies.insert(callId, document);
}

std::optional<KZephTabFilePane::Document> KZephTabFilePane::takeDocument(const QString &callId)
{
    return m_awaitedReplies.contains(callId) ? std::optional(m_awaitedReplies.take(callId)) : std::nullopt;
}

bool KZephTabFilePane::isShown(const Document &document) const
{
    return document.page == m_document.page && document.item.fileId() == m_document.item.fileId();
}

void KZephTabFilePane::queueAdjustSize(int delayMs)
{
    QTimer::singleShot(delayMs, this, &KZephTabFilePane::onAdjustSizeTimeout);
}

void KZephTabFilePane::announceContent()
{
    updateGeometry();
    queueAdjustSize();
    emit contentChanged();
}

void KZephTabFilePane::onAdjustSizeTimeout()
{
    if (auto *owner = qobject_cast<KDelayShowWidget *>(parentWidget()))
        owner->fitToContent();
    else if (QWidget *other = parentWidget())
        other->adjustSize();
}

void KZephTabFilePane::onSkinChanged()
{
    m_style.reload();
}

void KZephTabFilePane::showEvent(QShowEvent *event)
{
    if (m_showMode == kRenameShowMode)
        afterWindowsSettle(this, kMenuRenameDelayMs, [this] { onMenuRenameTimeout(); });
    if (!m_renameStateRow->isHidden())
        onRenameCancelClicked();
    if (DUdInfoCDetail::randomHit(1, kShowsPerReport)) {
        reportShow();
        QWidget::showEvent(event);
    }
}

void KZephTabFilePane::hideEvent(QHideEvent *)
{
    if (m_cloudFileTip)
        m_cloudFileTip->hide();
}

bool KZephTabFilePane::eventFilter(QObject *watched, QEvent *event)
{
    // The name's room changes as the buttons beside it come and go.
    if (watched == m_fileName && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            wrapFileName();
            queueAdjustSize();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace knubodlg
