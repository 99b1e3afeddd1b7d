#include "account/logintipbase.h"

#include "core/requests.h"

#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/headerbar.h"
#include "shell/mainwindow.h"
#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLayout>

KZephLoginTipBase::KZephLoginTipBase(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_anchor(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);

    if (KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this)) {
        connect(window, &KZephMainWindow::stackedWidgetChanged, this,
                &KZephLoginTipBase::onMainWinStackedWidgetChanged);
        connect(window->centralArea(), &KZephCentralArea::currentPageChanged, this,
                &KZephLoginTipBase::on_centralArea_pageChanged);
        window->installEventFilter(this);
        window->centralArea()->installEventFilter(this);
        window->headerBar()->userInfoWidget()->installEventFilter(this);
    }
    if (const KZephCloudSvrProxy *proxy = cloudProxy())
        connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &KZephLoginTipBase::onLoginStatusChanged);
}

void KZephLoginTipBase::addShadow(int blurRadius, const QColor &color, int drop)
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(KLiteStyle::px(blurRadius));
    shadow->setColor(color);
    shadow->setOffset(0, drop);
    setGraphicsEffect(shadow);
}

void KZephLoginTipBase::loadPointer(int width)
{
    QIcon pointer = KDrawHelper::loadIcon("LoginTipPointer");
    KDrawHelper::bindIconStyleColor(pointer, metaObject()->className());
    m_pointer = pointer.pixmap(KLiteStyle::dpiScaledSize(width, width / 2));
}

void KZephLoginTipBase::showUnderAnchor(const QPoint &shift)
{
    // A window is not made as high as its wrapped texts need by itself.
    ensurePolished();
    setFixedHeight(qMax(minimumHeight(), layout()->totalHeightForWidth(width())));
    if (m_anchor)
        move(m_anchor->mapToGlobal(m_anchor->rect().bottomRight()) + QPoint(1 - width(), 0) + shift);
    show();
}

QPoint KZephLoginTipBase::anchorCorner() const
{
    return m_anchor->mapToGlobal(m_anchor->rect().bottomLeft());
}

void KZephLoginTipBase::showEvent(QShowEvent *event)
{
    if (m_anchor)
        m_offset = pos() - anchorCorner();
    QWidget::showEvent(event);
}

bool KZephLoginTipBase::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isVisible() && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
        // Queued, since the anchor gets its new place only as the layouts below `watched` follow.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_anchor)
                    move(anchorCorner() + m_offset);
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}
