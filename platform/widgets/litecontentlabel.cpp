#include "widgets/litecontentlabel.h"

#include "widgets/liteiconview.h"
#include "widgets/litestyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

using namespace KDrawHelper;

KLiteContentLabel::KLiteContentLabel(QWidget *parent)
    : KLiteThemed(parent)
    , m_layout(new QHBoxLayout(this))
    , m_icon(new KLiteIconView(this))
    , m_textLabel(new KLiteLabel(this))
{
    m_layout->setContentsMargins({});
    m_layout->setSpacing(style()->pixelMetric(KLiteStyle::PM_ContentLabelSpacing));
    m_layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_layout->addWidget(m_textLabel, 1);
    // Takes what a text label of a fixed width leaves over.
    m_layout->addStretch();
}

void KLiteContentLabel::setIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
}

void KLiteContentLabel::setIconSize(const QSize &size)
{
    m_icon->setIconSize(size);
}

void KLiteContentLabel::setIconMargins(const QMargins &margins)
{
    m_icon->setContentsMargins(margins);
}

void KLiteContentLabel::setIconAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(m_icon, alignment);
}

void KLiteContentLabel::setIconLoading(bool loading)
{
    m_icon->setLoading(loading);
}

QWidget *KLiteContentLabel::iconWidget() const
{
    return m_icon;
}

void KLiteContentLabel::setText(const QString &text)
{
    m_textLabel->setText(text);
}

QString KLiteContentLabel::text() const
{
    return m_textLabel->text();
}

void KLiteContentLabel::setWordWrap(bool wrap)
{
    m_textLabel->setWordWrap(wrap);
}

void KLiteContentLabel::setTextMargins(const QMargins &margins)
{
    // A label that is polished while it is smaller than its margins loses them.
    m_textLabel->resize(m_textLabel->size().expandedTo(QSize(1, 1).grownBy(margins)));
    m_textLabel->setContentsMargins(margins);
}

void KLiteContentLabel::setTextAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(m_textLabel, alignment);
}

void KLiteContentLabel::setTextContentAlignment(Qt::Alignment alignment)
{
    m_textLabel->setAlignment(alignment);
}

void KLiteContentLabel::setSpacing(int spacing)
{
    m_layout->setSpacing(spacing);
}

void KLiteContentLabel::assignTextLabel(KLiteLabel *label)
{
    delete m_layout->replaceWidget(m_textLabel, label);
    delete std::exchange(m_textLabel, label);
}

bool KLiteContentLabel::event(QEvent *event)
{
    const bool handled = KLiteThemed::event(event); // it takes in the new theme class
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == ObjectThemeClassName)
        m_textLabel->applyThemeClass(themeClassName());
    return handled;
}

KLiteClickableContentLabel::KLiteClickableContentLabel(QWidget *parent)
    : KLiteContentLabel(parent)
{
    auto *label = new KLiteClickableLabel(this);
    assignTextLabel(label);
    connect(label, &KLiteClickableLabel::labelAboutToFocusedIn, this,
            &KLiteClickableContentLabel::onLabelAboutToFocusedIn);
}

KLiteClickableLabel *KLiteClickableContentLabel::clickableLabel() const
{
    return qobject_cast<KLiteClickableLabel *>(textLabel());
}

void KLiteClickableContentLabel::onLabelAboutToFocusedIn()
{
    textLabel()->installEventFilter(this);
    update();
}

bool KLiteClickableContentLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        update();
    return KLiteContentLabel::eventFilter(watched, event);
}

void KLiteClickableContentLabel::paintEvent(QPaintEvent *)
{
    if (!textLabel()->hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(this);
    drawPanel(&painter, rect(), {}, themeColor("focus"), {AllCorners, qreal(themeLength(Prop_BorderRadius))});
}
