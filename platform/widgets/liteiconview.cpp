#include "widgets/liteiconview.h"

#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"
#include "widgets/uiopt.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int kTurnMsec = 1000;

} // namespace

KLiteIconView::KLiteIconView(QWidget *parent)
    : QWidget(parent)
    , m_iconSize(KLiteStyle::dpiScaledSize(16, 16))
    , m_spin(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spin->setStartValue(0);
    m_spin->setEndValue(360);
    m_spin->setDuration(kTurnMsec);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

void KLiteIconView::setIcon(const QIcon &icon)
{
    m_icon = icon;
    refresh();
}

void KLiteIconView::setIconSize(const QSize &size)
{
    m_iconSize = size;
    updateGeometry();
}

void KLiteIconView::setLoading(bool loading)
{
    m_loading = loading;
    refresh();
}

void KLiteIconView::refresh()
{
    const bool empty = m_icon.isNull() && !m_loading;
    if (parentWidget())
        setHidden(empty);
    if (m_loading && isVisible())
        m_spin->start();
    else
        m_spin->stop();
    update();
}

QSize KLiteIconView::sizeHint() const
{
    return m_iconSize.grownBy(contentsMargins());
}

void KLiteIconView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect place = kuiopt::calcCenterRect(contentsRect(), m_iconSize);
    if (!m_loading)
        return m_icon.paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    const QPointF center = QRectF(place).center();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(center);
    painter.rotate(m_spin->currentValue().toInt());
    painter.translate(-center);
    KDrawHelper::loadIcon("loading").paint(&painter, place);
}

void KLiteIconView::showEvent(QShowEvent *)
{
    if (m_loading)
        m_spin->start();
}

void KLiteIconView::hideEvent(QHideEvent *)
{
    m_spin->stop();
}
