#include "widgets/liteshadowborder.h"

#include "os/compositor.h"
#include "widgets/drawhelper.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

class GlassGround : public QObject
{
public:
    GlassGround(QWidget *window, qreal radius)
        : QObject(window)
        , m_radius(radius)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *window = static_cast<QWidget *>(watched);
            QPainter painter(window);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(KDrawHelper::getBoundPath(window->rect(), m_radius),
                             KTheme::instance()->palette().window());
        }
        return false;
    }

private:
    qreal m_radius;
};

} // namespace

KLiteShadowBorder::KLiteShadowBorder(QWidget *parent, QWidget *host, bool followVisibility, int width,
                                     const QString &name)
    // The window manager is kept out: it would frame the window, place it by its own rules and take the pointer
    // where the shadow lies over the tab that the host hangs from.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus
                          | Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint)
    , m_host(host)
    , m_width(width)
    , m_followVisibility(followVisibility)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It lies over its host, so it stays hidden where it could not be seen through.
    if (os::hasTranslucentWindows())
        host->installEventFilter(this);
}

void KLiteShadowBorder::setFundamentalShadowOffset(const QPoint &offset)
{
    m_offset = offset;
    followHost();
}

void KLiteShadowBorder::setFundamentalShadowWidth(int width)
{
    m_width = width;
    followHost();
}

void KLiteShadowBorder::setFundamentalShadowColor(const QColor &color)
{
    if (color.isValid())
        m_color = color;
    update();
}

int KLiteShadowBorder::margin() const
{
    return m_width + m_offset.manhattanLength();
}

void KLiteShadowBorder::followHost()
{
    // Where the host has been asked to be: the window system follows moves with a delay.
    if (m_host)
        setGeometry(m_host->geometry() + QMargins(margin(), margin(), margin(), margin()));
}

bool KLiteShadowBorder::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
        followHost();
    if (m_followVisibility && (type == QEvent::Show || type == QEvent::Hide))
        setVisible(type == QEvent::Show);
    if (m_retainZOrder && type == QEvent::Show)
        m_host->raise();
    return false;
}

void KLiteShadowBorder::paintEvent(QPaintEvent *)
{
    if (m_style == NoShadow)
        return;
    const QRect card = rect().adjusted(margin(), margin(), -margin(), -margin());
    QPainter painter(this);
    KDrawHelper::drawShadow(&painter, card.translated(m_offset), m_radius, m_width, m_color);

    // The rest touches only a band along the host's edge, as deep as the shadow's corners reach into it: what lies
    // further inside has been left clear.
    const int reach = qMax(m_radius, 0) + 1 + m_offset.manhattanLength();
    painter.setClipRegion(QRegion(rect()) - QRegion(card.adjusted(reach, reach, -reach, -reach)));

    // What the offset uncovers beside the host is as dark as the shadow's inner edge, not a gap in it.
    painter.setRenderHint(QPainter::Antialiasing);
    QColor inner = m_color;
    inner.setAlphaF(m_color.alphaF() / 2);
    painter.fillPath(KDrawHelper::getBoundPath(card.translated(m_offset), m_radius), inner);

    // A window may be stacked above its parent, so the host's own place stays clear.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(KDrawHelper::getBoundPath(card, m_fillsCorners ? m_radius : 0), Qt::black);
}

void KStylization::createGlassEffectView(QWidget *window, qreal radius, int, int)
{
    if (window)
        new GlassGround(window, radius);
}
