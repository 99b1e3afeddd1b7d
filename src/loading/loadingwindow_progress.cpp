// The ring, the waiting picture and the dots after the status.

#include "loading/loadingwindow.h"

#include "loading/looks.h"
#include "loading/pagefacts.h"
#include "opening/ringsprogressbar.h"

#include "runtime/kcc.h"
#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QLayout>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QTimer>

namespace {

constexpr int kFrameCount = 30;
constexpr int kFrameCycleMs = 1000;
constexpr int kMaxDots = 3;
// The ring is never full before the document is there.
constexpr int kAlmostDone = 99;
constexpr int kStillOpening = 97;

int frameSide()
{
    return KLiteStyle::px(KZephRingsProgressBarV2::kFrameSize);
}

QList<QPixmap> waitingFrames()
{
    QIcon icon = KDrawHelper::loadIcon("open_directly");
    KDrawHelper::bindIconStyleColor(icon, loading::kThemeClass);
    const QPixmap strip = icon.pixmap(frameSide() * kFrameCount, frameSide());
    const int width = strip.width() / kFrameCount;

    QList<QPixmap> frames;
    for (int i = 0; i < kFrameCount; ++i)
        frames << strip.copy(i * width, 0, width, strip.height());
    return frames;
}

void showFrame(QLabel &label, const QList<QPixmap> &frames, int index)
{
    if (label.isVisible() && index >= 0 && index < frames.size())
        label.setPixmap(frames[index]);
}

} // namespace

void KZephWindowLoadingWidgetV2::_readProgressConfig()
{
    const QVariant config = nxl::kcc::value("tyxoffice/openprogress/config");
    if (!config.isValid())
        return;
    if (!loading::parseFirstScreenProgress(config.toString(), m_stageRatioMap) || m_stageRatioMap.empty())
        m_stageRatioMap[loading::kSpreadsheetComponent] = loading::defaultStageTable();
}

double KZephWindowLoadingWidgetV2::getDownloadStageRatio() const
{
    return loading::downloadRatio(m_stageRatioMap, m_widgetType);
}

int KZephWindowLoadingWidgetV2::getProgressPercent(int value) const
{
    return _isRingStyle() ? int(value * getDownloadStageRatio()) : std::min(value, kAlmostDone);
}

void KZephWindowLoadingWidgetV2::receiveLoadingMessage(int docId, int progress, const QString &text)
{
    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring || !_isRingStyle())
        return;

    LoadingInfoV2 &page = *_page(docId);
    const int percent = page.bCloudFile ? loading::openingPercent(m_stageRatioMap, m_widgetType, progress) : progress;
    bool shown = false;
    tryShowRingProgress(percent, docId, &shown);
    if (!shown)
        return;

    m_cancelButton.hide();
    ring->setProgressPercent(progress < 100 ? std::min(percent, kStillOpening) : kAlmostDone);
    page.loadingText = text;
    (loading::isFetched(page) ? m_cloudTextLabel : m_localTextLabel).setText(text);

    // The host is busy opening the document, and runs no event loop that would lay out and paint.
    if (!_isInProcessRendering())
        return;
    if (loading::isFetched(page)) {
        findChild<QWidget *>("statusTextWidget")->updateGeometry();
        m_cloudCenterWidget->layout()->activate();
    }
    repaint();
}

void KZephWindowLoadingWidgetV2::initProgressStack()
{
    if (m_progressStack)
        return;
    m_progressStack = new QStackedWidget(this);
    m_progressStack->setFixedSize(frameSide(), frameSide());
}

void KZephWindowLoadingWidgetV2::_createProgressRing(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page || page->pProcessBar || !m_progressStack)
        return;
    page->pProcessBar = new KZephRingsProgressBarV2(m_progressStack);
    page->pProcessBar->setFixedSize(frameSide(), frameSide());
    connect(page->pProcessBar, &KZephRingsProgressBarV2::signalErrorAnimationFinished, this,
            [this, docId] { _announceFailure(docId); });
    m_progressStack->addWidget(page->pProcessBar);
    if (docId == m_curDocID)
        m_progressStack->setCurrentWidget(page->pProcessBar);
}

KZephRingsProgressBarV2 *KZephWindowLoadingWidgetV2::_ringOnShow(int docId) const
{
    const LoadingInfoV2 *page = docId == m_curDocID ? _page(docId) : nullptr;
    return page ? page->pProcessBar : nullptr;
}

void KZephWindowLoadingWidgetV2::_showRing(KZephRingsProgressBarV2 *ring)
{
    m_progressStack->setCurrentWidget(ring);
    m_progressStack->show();
    ring->show();
}

void KZephWindowLoadingWidgetV2::_showWaitingPictures(bool local, bool cloud)
{
    m_localAnimLabel.setVisible(local);
    m_cloudAnimLabel.setVisible(cloud);
    local ? startLocalAnimation() : stopLocalAnimation();
    cloud ? startAnimation() : stopAnimation();
}

void KZephWindowLoadingWidgetV2::tryShowRingProgress(int percent, int docId, bool *shown)
{
    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring || !_isRingStyle())
        return;
    *shown = loading::ringTakesOver(*ring, _isInProcessRendering(), percent);
    if (*shown && !ring->isVisibleTo(this)) {
        _showWaitingPictures(false, false);
        _showRing(ring);
    }
}

void KZephWindowLoadingWidgetV2::_showProgressArea(int docId)
{
    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring)
        return;
    if (!_isRingStyle())
        ring->setProgress(0);
    _showRing(ring);
    ring->update();
    m_cloudAnimLabel.hide();
    stopAnimation();
    m_cancelButton.setEnabled(_page(docId)->state == PageState::Downloading);
}

void KZephWindowLoadingWidgetV2::_hideProgressArea(int docId)
{
    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring || _isRingStyle())
        return;
    ring->hide();
    m_progressStack->hide();
    m_cloudAnimLabel.show();
    startAnimation();
    m_cancelButton.setEnabled(false);
}

bool KZephWindowLoadingWidgetV2::showWaitingAnimation(int docId)
{
    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring || !_isRingStyle() || _isInProcessRendering())
        return false;

    const bool waiting = ring->getProgress() < 1;
    const bool cloud = loading::isFetched(*_page(docId));
    if (waiting) {
        ring->hide();
        m_progressStack->hide();
    }
    _showWaitingPictures(waiting && !cloud, waiting && cloud);
    return waiting;
}

std::unique_ptr<QPropertyAnimation> KZephWindowLoadingWidgetV2::_createFrameAnimation()
{
    auto animation = std::make_unique<QPropertyAnimation>(this, "index");
    animation->setStartValue(0);
    animation->setEndValue(kFrameCount - 1);
    animation->setDuration(kFrameCycleMs);
    animation->setLoopCount(-1);
    return animation;
}

void KZephWindowLoadingWidgetV2::setIndex(int index)
{
    m_index = index;
    showFrame(m_localAnimLabel, m_localAnimFrames, index);
    showFrame(m_cloudAnimLabel, m_cloudAnimFrames, index);
}

void KZephWindowLoadingWidgetV2::_initAnimationFrames()
{
    m_cloudAnimFrames = waitingFrames();
    m_cloudAnimLabel.setPixmap(m_cloudAnimFrames.first());
}

void KZephWindowLoadingWidgetV2::_initLocalAnimationFrames()
{
    m_localAnimFrames = waitingFrames();
    m_localAnimLabel.setPixmap(m_localAnimFrames.first());
}

void KZephWindowLoadingWidgetV2::startAnimation()
{
    if (m_cloudAnimFrames.isEmpty())
        _initAnimationFrames();
    m_cloudAnimation->start();
}

void KZephWindowLoadingWidgetV2::startLocalAnimation()
{
    if (m_localAnimFrames.isEmpty())
        _initLocalAnimationFrames();
    if (m_localAnimation)
        m_localAnimation->start();
}

void KZephWindowLoadingWidgetV2::stopAnimation()
{
    if (m_cloudAnimation)
        m_cloudAnimation->stop();
}

void KZephWindowLoadingWidgetV2::stopLocalAnimation()
{
    if (m_localAnimation)
        m_localAnimation->stop();
}

void KZephWindowLoadingWidgetV2::_resumeAnimations()
{
    const LoadingInfoV2 *page = _page(m_curDocID);
    if (!page)
        return;
    if (m_localAnimLabel.isVisibleTo(this))
        startLocalAnimation();
    if (m_cloudAnimLabel.isVisibleTo(this))
        startAnimation();
    if (page->bCloudLoadingAnimation)
        _startLoadingAnimation();
}

void KZephWindowLoadingWidgetV2::_startLoadingAnimation()
{
    if (!m_loadingTextTimer || m_loadingTextTimer->isActive())
        return;
    m_loadingTextLabel->show();
    m_loadingDotsLabel->show();
    m_loadingTextTimer->start();
}

void KZephWindowLoadingWidgetV2::_stopLoadingAnimation()
{
    if (!m_loadingTextTimer || !m_loadingTextTimer->isActive())
        return;
    m_loadingTextLabel->hide();
    m_loadingDotsLabel->hide();
    m_loadingTextTimer->stop();
}

void KZephWindowLoadingWidgetV2::_setLoadingDots(int docId, bool running)
{
    if (LoadingInfoV2 *page = _page(docId))
        page->bCloudLoadingAnimation = running;
    if (docId == m_curDocID)
        running ? _startLoadingAnimation() : _stopLoadingAnimation();
}

void KZephWindowLoadingWidgetV2::onRefreshLoadingText()
{
    LoadingInfoV2 *page = _page(m_curDocID);
    if (!page || !m_loadingDotsLabel)
        return;
    page->loadingDotCount = (page->loadingDotCount + 1) % (kMaxDots + 1);
    m_loadingDotsLabel->setText(QString(page->loadingDotCount, '.'));
}
