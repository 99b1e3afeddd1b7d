/*
 * Paints the cards of a pane and builds the rows, separators, buttons and label icons that go on
 * them. Callers pass logical lengths and the scaling is done here, so a length that is already
 * scaled must not be passed in. makeColumn() is makeRow() with another direction, so a change to
 * the spacing or margins of the row reaches both.
 */
#include "detailpane/panegroup.h"

#include "widgets/litebutton.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyleOptionButton>

namespace knubodlg {

KPaneGroupWidget::KPaneGroupWidget(QWidget *parent)
    : QWidget(parent)
    , m_themeClass("TabDetailPane2024::KPaneGroupWidget")
{
    setFixedWidth(KLiteStyle::px(kWidth));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void KPaneGroupWidget::paintEvent(QPaintEvent *)
{
    using namespace KDrawHelper;
    const qreal radius = KLiteStyle::dpiScaled(getHintFromTheme(m_themeClass, Prop_BorderRadius));
    QStyleOptionButton option;
    option.initFrom(this);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    // Source mode writes the background's pixels, alpha included, over what is there instead of
    // blending with it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawBackGround(&painter, m_themeClass, option, rect(), {radius > 0 ? AllCorners : NoCorners, radius});
}

QBoxLayout *makeRow(QWidget *widget, const QMargins &margins, Qt::Alignment alignment)
{
    // Constructed with a widget, the layout installs itself there and belongs to it, so the widget
    // must not have a layout yet.
    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, widget);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(margins));
    layout->setAlignment(alignment);
    return layout;
}

QBoxLayout *makeColumn(QWidget *widget, const QMargins &margins, Qt::Alignment alignment)
{
    QBoxLayout *layout = makeRow(widget, margins, alignment);
    layout->setDirection(QBoxLayout::TopToBottom);
    return layout;
}

QWidget *makeSeparator(Qt::Orientation orientation, int length, QWidget *parent)
{
    auto *separator = new KSeparatorLine(orientation, parent);
    const QSize size = KLiteStyle::dpiScaledSize(length, 1);
    // A length of 16 gives 16 by 1 when horizontal and 1 by 16 when vertical, before scaling.
    separator->setFixedSize(orientation == Qt::Horizontal ? size : size.transposed());
    return separator;
}

KLiteButton *makeCardButton(const char *spyName, QWidget *card, const char *icon, const QString &text)
{
    auto *button = makeNamed<KLiteButton>(spyName, card, kCardButtonTheme);
    button->setFixedSize(KLiteStyle::dpiScaledSize(KPaneGroupWidget::kRowWidth, KPaneGroupWidget::kButtonHeight));
    // Without an icon the text is dropped too: the caller gets a button with only its name, theme
    // and size, to fill itself.
    if (!icon)
        return button;

    button->setIcon(KDrawHelper::loadIcon(icon, button));
    button->setText(text);
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 6, 8, 6));
    button->setAlignment(Qt::AlignLeft);
    button->setSpacing(KLiteStyle::px(8));
    return button;
}

void setLabelIcon(KLiteContentLabel *label, const char *icon, int size, int spacing)
{
    label->setIcon(KDrawHelper::loadIcon(icon, label));
    label->setIconSize(KLiteStyle::dpiScaledSize(size, size));
    label->setSpacing(KLiteStyle::px(spacing));
}

} // namespace knubodlg
