/*
 * Supplies the application's widget style, built on Fusion, and the scale that turns design
 * lengths into pixels. install() sets the style, then lays the theme's palette and font over it.
 * The scaled lengths all go through dpi(), which reads the primary screen on each call, so a value
 * that a widget has stored does not follow a later change. stylizePopup() prepares a popup, whose
 * shadow is painted by an event filter that the popup owns.
 */
#include "widgets/litestyle.h"

#include "widgets/drawhelper.h"
#include "widgets/missingresources.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr qreal kBaseDotsPerInch = 96;
constexpr int kContentLabelSpacing = 4;
constexpr int kPopupRadius = 8;
constexpr int kDefaultShadowAlpha = 80;

/// Paints a shadow into a popup's margin, before the popup paints itself.
class PopupShadow : public QObject
{
public:
    PopupShadow(QWidget *popup, int margin, int alpha, const QPoint &offset)
        : QObject(popup)
        , m_margin(margin)
        , m_alpha(alpha)
        , m_offset(offset)
    {
        popup->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *popup = static_cast<QWidget *>(watched);
            // This painter ends with the block, before the popup opens its own on the same widget.
            QPainter painter(popup);
            const QRect card = popup->rect().adjusted(m_margin, m_margin, -m_margin, -m_margin).translated(m_offset);
            KDrawHelper::drawShadow(&painter, card, KLiteStyle::dpiScaled(kPopupRadius), m_margin,
                                    QColor(0, 0, 0, m_alpha));
        }
        // The event goes on to the popup, which paints over the shadow.
        return false;
    }

private:
    int m_margin;
    int m_alpha;
    QPoint m_offset;
};

} // namespace

KLiteStyle::KLiteStyle()
    : QProxyStyle("Fusion")
{
}

void KLiteStyle::install()
{
    if (qobject_cast<KLiteStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new KLiteStyle);
    // Comes after setStyle(), which may reset the application's palette.
    QApplication::setPalette(KTheme::instance()->palette());
    QToolTip::setPalette(KTheme::instance()->palette());
    QFont font = KDrawHelper::getFontFromTheme("Application", KDrawHelper::Prop_Font);
    font.setFamily(KTheme::instance()->entry("Application", "font-family").value_or(font.family()));
    QApplication::setFont(font);
    watchMissingTexts();
}

void KLiteStyle::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

qreal KLiteStyle::dpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Rounded to quarters and never below 1: 120 dots per inch give 1.25, while 100 and 72 both
    // give 1.
    return screen ? qMax(1.0, qRound(screen->logicalDotsPerInch() / kBaseDotsPerInch * 4) / 4.0) : 1.0;
}

qreal KLiteStyle::dpiScaled(qreal length)
{
    return length * dpi();
}

int KLiteStyle::px(qreal length)
{
    // The fraction is cut off, not rounded: 3 at a scale of 1.25 is 3.75 and gives 3.
    return static_cast<int>(dpiScaled(length));
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return {px(width), px(height)};
}

QSize KLiteStyle::dpiScaledSize(const QSize &size)
{
    return dpiScaledSize(size.width(), size.height());
}

QPoint KLiteStyle::dpiScaledPoint(int x, int y)
{
    return {px(x), px(y)};
}

QMargins KLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return {px(left), px(top), px(right), px(bottom)};
}

QMargins KLiteStyle::dpiScaledMargins(const QMargins &margins)
{
    return dpiScaledMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

void KLiteStyle::stylizePopup(QWidget *popup, QStyle *style, bool shadow, int margin, int shadowAlpha, int windowFlags,
                              const QPoint &shadowOffset)
{
    if (!popup)
        return;
    if (style && style != popup->style())
        popup->setStyle(style);
    if (windowFlags != kUnchanged) {
        // Qt hides a visible widget when its window flags change, so this belongs before the popup
        // is shown.
        popup->setWindowFlags(Qt::WindowFlags(windowFlags));
        popup->setAttribute(Qt::WA_TranslucentBackground);
    }
    // The shadow is drawn inside the popup's own margin, so a margin of 0 leaves no place for it.
    if (shadow && margin > 0)
        new PopupShadow(popup, margin, shadowAlpha == kUnchanged ? kDefaultShadowAlpha : shadowAlpha, shadowOffset);
}

int KLiteStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ContentLabelSpacing)
        return px(kContentLabelSpacing);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int KLiteStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    if (hint == SH_EtchDisabledText || hint == SH_UnderlineShortcut)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
