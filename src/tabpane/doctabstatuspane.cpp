#include "tabpane/doctabstatuspane.h"

#include "controls/keyboard.h"
#include "controls/panelook.h"
#include "core/mousehook.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"
#include "tabpane/filepane.h"
#include "tabpane/filesizecalculatetask.h"
#include "tabpane/panesettings.h"
#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace knubodlg {

namespace {

constexpr int kCardWidth = 364;
constexpr int kShadowAlpha = 80;

/// The text of a size-limit failure depends on the size, which the record lacks, or has only of the cloud's copy.
bool needsMeasuring(const CloudItemData &item)
{
    return item.error() == UploadError::FileSizeLimit && (item.value(itemkey::kFileSize).isEmpty() || item.isRoaming());
}

} // namespace

KZephDocTabStatusPane::KZephDocTabStatusPane(QWidget *parent)
    : KZephTabStatusPane(parent)
{
    initUI();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

KZephDocTabStatusPane::~KZephDocTabStatusPane()
{
    m_filePane->abandonRename();
    KNuboDlgMouseHook::unhook();
}

void KZephDocTabStatusPane::initUI()
{
    const int margin = popupMargin();
    KLiteStyle::stylizePopup(this, style(), true, margin, kShadowAlpha, kWindowFlags, QPoint(0, 0));
    // Resting the pointer on a tab must not take the keyboard from the document.
    leaveKeyboardToDocument(this);

    const int width = qRound(KLiteStyle::dpiScaled(kCardWidth) + 2 * margin);
    if (panesettings::isSizedToContent())
        setMinimumWidth(width);
    else
        setFixedWidth(width);

    m_filePane = new KZephTabFilePane(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_filePane);

    connect(m_filePane, &KZephTabFilePane::sigInitData, this, &KZephDocTabStatusPane::onInitData, Qt::QueuedConnection);
    connect(m_filePane, &KZephTabFilePane::contentChanged, this, &KZephDocTabStatusPane::onContentChanged,
            Qt::QueuedConnection);
}

void KZephDocTabStatusPane::officeSpaceNotify(const QMap<QString, QString> &notice)
{
    m_filePane->officeSpaceNotify(notice);
}

void KZephDocTabStatusPane::setShowMode(const QString &mode)
{
    if (isHeld())
        return;
    m_showMode = mode;
    m_filePane->setShowMode(mode);
}

void KZephDocTabStatusPane::setWidgetType(int type)
{
    if (!isHeld())
        m_filePane->setWidgetType(type);
}

void KZephDocTabStatusPane::setAutoShow(bool autoShow)
{
    m_filePane->setAutoShow(autoShow);
}

bool KZephDocTabStatusPane::isUploading()
{
    return m_filePane->isUploading();
}

bool KZephDocTabStatusPane::isRenameSupported()
{
    return m_filePane->isRenameSupported();
}

void KZephDocTabStatusPane::updateData(QObject *, const char *)
{
    initData();
}

bool KZephDocTabStatusPane::isHeld() const
{
    return isVisible() && m_filePane->isBusy();
}

void KZephDocTabStatusPane::setVisible(bool visible)
{
    if (visible || !m_filePane || !m_filePane->isBusy())
        KZephTabStatusPane::setVisible(visible);
}

KZephTyxSubPage *KZephDocTabStatusPane::tabPage()
{
    const KZephTab *tab = getTab();
    return tab ? qobject_cast<KZephTyxSubPage *>(tab->subPage()) : nullptr;
}

bool KZephDocTabStatusPane::bindTab(KZephTab *tab)
{
    // The pointer may cross other tabs while a name is being typed: that name is not theirs.
    if (!tab || (isHeld() && getTab()))
        return false;
    // Back from the pane to its own tab: what it shows stays.
    if (tab == getTab() && isVisible())
        return true;

    m_filePane->abandonRename();
    KZephTabStatusPane::bindTab(tab);
    bindPage(tabPage());
    return true;
}

void KZephDocTabStatusPane::bindPage(KZephTyxSubPage *page)
{
    if (const KZephTyxSubPage *previous = m_filePane->page()) {
        disconnect(previous, &KZephTyxSubPage::openFilesFinished, this, nullptr);
        disconnect(previous, &KZephTyxSubPage::docInfoUpdated, this, nullptr);
    }
    if (page) {
        connect(page, &KZephTyxSubPage::openFilesFinished, this, &KZephDocTabStatusPane::onOpenFilesFinished);
        connect(page, &KZephTyxSubPage::docInfoUpdated, this, &KZephDocTabStatusPane::onDocInfoUpdated);
    }
    m_filePane->setDocument(page, getTab()->icon());
}

void KZephDocTabStatusPane::doShow()
{
    qApp->installEventFilter(this);
    if (!initData())
        return;
    const QWidget *activeWindow = QApplication::activeWindow();
    const bool hostIsActive = activeWindow && activeWindow->isActiveWindow();
    if (m_showMode == kRenameShowMode || !m_localDocumentShown || hostIsActive)
        popUp();
}

bool KZephDocTabStatusPane::initData()
{
    return refresh(true);
}

bool KZephDocTabStatusPane::refresh(bool resetPage)
{
    KZephTyxSubPage *page = tabPage();
    if (!page || page->isInCooperation())
        return false;

    // A tab can be handed another document.
    if (page != m_filePane->page())
        bindPage(page);
    if (resetPage)
        page->queryDocInfo();

    const QString path = page->getDocPath();
    const CloudItemData item = m_filePane->hostItemData();
    if (item.isEmpty()) {
        showWithoutItemData(*page);
    } else if (!needsMeasuring(item) || !measureFile(path, item)) {
        m_filePane->setCloudItemData(item);
        m_filePane->getStarTargetState();
    }
    m_filePane->updateFileRadarPrompt(path);
    return true;
}

void KZephDocTabStatusPane::showWithoutItemData(const KZephTyxSubPage &page)
{
    if (page.getDocPath().isEmpty() || page.isNewCreate()) {
        m_filePane->showUnsavedDocument(page.windowTitle(), page.isNewCreate());
    } else {
        m_localDocumentShown = true;
        m_filePane->showLocalDocument(page.windowTitle(), page.getDocPath());
    }
}

bool KZephDocTabStatusPane::measureFile(const QString &path, const QMap<QString, QString> &itemData)
{
    const KCoreApplication *application = KCoreApplication::instance();
    zullite::KAsyncScheduler *scheduler = application ? application->asyncScheduler() : nullptr;
    if (!scheduler)
        return false;
    auto *task = new KZephFileSizeCalculateTask(path, itemData);
    connect(task, &KZephFileSizeCalculateTask::sigCalculateFinished, this,
            &KZephDocTabStatusPane::onItemFileSizeCalculateFinished);
    scheduler->runTask(task);
    return true;
}

void KZephDocTabStatusPane::onItemFileSizeCalculateFinished(const QString &path, const QMap<QString, QString> &itemData)
{
    if (!m_filePane->page() || m_filePane->page()->getDocPath() != path)
        return;
    // The task's copy of the record may be out of date by now; only its size is news.
    CloudItemData item = m_filePane->hostItemData();
    if (needsMeasuring(item))
        item.insert(itemkey::kFileSize, itemData.value(itemkey::kFileSize));
    m_filePane->onItemDataChanged(path, item);
    m_filePane->getStarTargetState();
    m_filePane->updateFileRadarPrompt(path);
}

void KZephDocTabStatusPane::onInitData()
{
    initData();
}

void KZephDocTabStatusPane::onOpenFilesFinished()
{
    initData();
    m_filePane->openFilesFinished();
}

void KZephDocTabStatusPane::onDocInfoUpdated(const QMap<QString, QString> &)
{
    if (!m_filePane->isPageWithoutId())
        return;
    refresh(false);
    m_filePane->openFilesFinished();
}

void KZephDocTabStatusPane::onTabWannaHideForClose()
{
    m_filePane->abandonRename();
    KZephTabStatusPane::onTabWannaHideForClose();
}

// No widget work runs inside the hook.
void KZephDocTabStatusPane::onHookeMouseMsg(int, WPARAM message, LPARAM data)
{
    if (!KNuboDlgMouseHook::isButtonPress(message))
        return;
    const QPoint position = data ? os::MouseHookInfo::from(data)->position : QCursor::pos();
    if (!frameGeometry().contains(position))
        QMetaObject::invokeMethod(this, &KZephDocTabStatusPane::onHidePane, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &KZephDocTabStatusPane::onTryFinishRename, Qt::QueuedConnection);
}

void KZephDocTabStatusPane::onHidePane()
{
    hidePane();
}

void KZephDocTabStatusPane::onTryFinishRename()
{
    m_filePane->finishEditingUnlessPointedAt();
}

void KZephDocTabStatusPane::showEvent(QShowEvent *event)
{
    KNuboDlgMouseHook::unhook();
    KNuboDlgMouseHook::hook(this, true);
    KZephTabStatusPane::showEvent(event);
}

void KZephDocTabStatusPane::hideEvent(QHideEvent *event)
{
    KNuboDlgMouseHook::unhook();
    KZephTabStatusPane::hideEvent(event);
}

void KZephDocTabStatusPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOption option;
    option.initFrom(this);
    const int radius = KDrawHelper::getHintFromTheme(kStatusPaneThemeClass, KDrawHelper::Prop_BorderRadius, 0);
    KDrawHelper::drawBackGround(&painter, kStatusPaneThemeClass, option, rect() - (QMargins() + popupMargin()),
                                {KDrawHelper::AllCorners, KLiteStyle::dpiScaled(radius)});
}

} // namespace knubodlg
