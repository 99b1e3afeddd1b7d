#include "widgets/drawhelper.h"

#include "widgets/litestyle.h"
#include "widgets/missingresources.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QtMath>

namespace KDrawHelper {

namespace {

void reportMissingEntry(const QString &themeClass, const QString &property)
{
    reportMissingResource("theme entry", QString("[%1] %2").arg(themeClass, property));
}

/// Reads an entry such as "14px bold" onto `font`.
std::optional<QFont> themeFont(const QString &themeClass, const QString &property, QFont font)
{
    for (const QString &key : {property + "-font", property}) {
        const QString value = KTheme::instance()->entry(themeClass, key).value_or(QString());
        if (const int size = value.section("px", 0, 0).toInt(); size > 0) {
            font.setPixelSize(KLiteStyle::px(size));
            font.setBold(value.endsWith("bold"));
            return font;
        }
    }
    reportMissingEntry(themeClass, property + " (font)");
    return std::nullopt;
}

} // namespace

bool isDarkSkin()
{
    return KTheme::instance()->isDark();
}

bool hasThemeClass(const QString &themeClass)
{
    return KTheme::instance()->hasClass(themeClass);
}

QString attachPropState(const QString &property, DrawState state)
{
    static constexpr const char *kSuffixes[] = {"", "-hover", "-down", "-disable"};
    return property + kSuffixes[static_cast<int>(state)];
}

DrawState drawStateOf(const QStyleOption &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return DrawState::Disabled;
    if (option.state & QStyle::State_Sunken)
        return DrawState::Down;
    return option.state & QStyle::State_MouseOver ? DrawState::Hover : DrawState::Normal;
}

QIcon::Mode iconModeOf(DrawState state)
{
    static constexpr QIcon::Mode kModes[] = {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled};
    return kModes[static_cast<int>(state)];
}

QColor getColorFromTheme(const QString &themeClass, const QString &property, const QColor &fallback)
{
    if (const QColor color = KTheme::instance()->color(themeClass, property); color.isValid())
        return color;
    reportMissingEntry(themeClass, property);
    return fallback;
}

int getHintFromTheme(const QString &themeClass, const QString &property, int fallback)
{
    if (const auto value = KTheme::instance()->entry(themeClass, property))
        return value->toInt();
    reportMissingEntry(themeClass, property);
    return fallback;
}

QFont getFontFromTheme(const QString &themeClass, const QString &property, const QFont &fallback)
{
    return themeFont(themeClass, property, fallback).value_or(fallback);
}

QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property, const QFont &fallback)
{
    QFont scaled = fallback;
    // A size that comes from the application's font is scaled already.
    if (fallback.pixelSize() > 0 && fallback.resolve() & QFont::SizeResolved)
        scaled.setPixelSize(KLiteStyle::px(fallback.pixelSize()));
    return getFontFromTheme(themeClass, property, scaled);
}

QPalette getPaletteFromTheme(const QString &themeClass)
{
    const KTheme *theme = KTheme::instance();
    if (!theme->hasClass(themeClass))
        reportMissingResource("theme class", themeClass);

    QPalette palette = theme->palette();
    if (const QColor text = theme->color(themeClass, Prop_Text); text.isValid()) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
    }
    if (const QColor background = theme->color(themeClass, Prop_Background); background.isValid())
        palette.setColor(QPalette::Window, background);
    return palette;
}

void setWidgetPaletteFromTheme(QWidget *widget)
{
    if (widget)
        widget->setPalette(getPaletteFromTheme(widget->property(ObjectThemeClassName).toString()));
}

QPainterPath getBoundPath(const QRectF &rect, qreal radius, int corners)
{
    const qreal diameter = std::clamp(2 * radius, 0.0, qMax(0.0, qMin(rect.width(), rect.height())));
    QPainterPath path;
    const auto turn = [&](Corner corner, const QPointF &point, int startAngle) {
        if (!(corners & corner) || diameter == 0)
            return path.lineTo(point);
        const qreal x = corner & (TopRight | BottomRight) ? point.x() - diameter : point.x();
        const qreal y = corner & (BottomLeft | BottomRight) ? point.y() - diameter : point.y();
        path.arcTo(QRectF(x, y, diameter, diameter), startAngle, -90);
    };
    path.moveTo(rect.left(), rect.center().y());
    turn(TopLeft, rect.topLeft(), 180);
    turn(TopRight, rect.topRight(), 90);
    turn(BottomRight, rect.bottomRight(), 0);
    turn(BottomLeft, rect.bottomLeft(), 270);
    path.closeSubpath();
    return path;
}

void drawBackGround(QPainter *painter, const QString &themeClass, const QStyleOption &option, const QRect &rect,
                    const KDrawBackGroundExArgs &args)
{
    const DrawState state = drawStateOf(option);
    drawPanel(painter, rect, getColorFromTheme(themeClass, attachPropState(Prop_Background, state)),
              KTheme::instance()->color(themeClass, attachPropState(Prop_Border, state)), args);
}

void drawPanel(QPainter *painter, const QRect &rect, const QColor &fill, const QColor &border,
               const KDrawBackGroundExArgs &args)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A square panel covers whole pixels: filling it as a rectangle gives the same picture, many times faster.
    if (fill.isValid() && (args.radius <= 0 || args.corners == NoCorners))
        painter->fillRect(rect, fill);
    else if (fill.isValid())
        painter->fillPath(getBoundPath(rect, args.radius, args.corners), fill);
    if (border.isValid()) {
        const qreal half = KLiteStyle::px(1) / 2.0;
        const QRectF line = QRectF(rect).adjusted(half, half, -half, -half);
        painter->strokePath(getBoundPath(line, args.radius - half, args.corners), QPen(border, 2 * half));
    }
    painter->restore();
}

namespace {

constexpr int kTileMiddle = 64; // rows and columns between the corners of a shadow's tile
constexpr int kSeamFree = 24;   // of those, the rows that the side edges are copied from, well above the rings' seam

/// The rings of a shadow, one stroke each: exact at any size, but slow around a large card.
void strokeShadow(QPainter *painter, const QRect &card, qreal radius, int width, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (int ring = 0; ring < width; ++ring) {
        const qreal nearness = 1 - qreal(ring) / width;
        const qreal reach = ring + 0.5;
        QColor shade = color;
        shade.setAlphaF(color.alphaF() * nearness * nearness * nearness / 2);
        painter->strokePath(getBoundPath(QRectF(card).adjusted(-reach, -reach, reach, reach), radius + reach),
                            QPen(shade, 1));
    }
    painter->restore();
}

/// The shadow of a card with room for its rounded corners and a middle. Along a straight edge a shadow is the same
/// everywhere, so the shadow of any larger card is this picture with its middle repeated along each edge. The rings
/// begin and end in the middle of the left edge, where they are drawn a little lighter: those rows are left out.
QPixmap shadowTile(int corner, qreal radius, int width, const QColor &color, qreal ratio)
{
    const QString key = QString::asprintf("shadow %d %g %d %x %g", corner, radius, width, color.rgba(), ratio);
    QPixmap tile;
    if (QPixmapCache::find(key, &tile))
        return tile;
    const int side = 2 * (corner + width) + kTileMiddle;
    tile = QPixmap(QSize(side, side) * ratio);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    const int card = 2 * corner + kTileMiddle;
    strokeShadow(&painter, QRect(width, width, card, card), radius, width, color);
    painter.end();
    QPixmapCache::insert(key, tile);
    return tile;
}

} // namespace

void drawShadow(QPainter *painter, const QRect &card, qreal radius, int width, const QColor &color)
{
    if (width <= 0)
        return;
    const int corner = qCeil(qMax(radius, 0.0)) + 1;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const bool copies = painter->transform().type() <= QTransform::TxTranslate && ratio == qRound(ratio)
                        && card.width() > 2 * corner && card.height() > 2 * corner;
    if (!copies)
        return strokeShadow(painter, card, radius, width, color);

    const QPixmap tile = shadowTile(corner, radius, width, color, ratio);
    const int reach = corner + width; // a corner piece is this wide and high
    const QRect outer = card.adjusted(-width, -width, width, width);
    const auto piece = [&](int x, int y, int w, int h, int sourceX, int sourceY, int sourceW, int sourceH) {
        painter->drawPixmap(QRectF(outer.x() + x, outer.y() + y, w, h), tile,
                            QRectF(sourceX * ratio, sourceY * ratio, sourceW * ratio, sourceH * ratio));
    };
    const int back = reach + kTileMiddle; // where the far corners begin in the tile
    const int far = outer.width() - reach;
    const int low = outer.height() - reach;
    piece(0, 0, reach, reach, 0, 0, reach, reach);
    piece(far, 0, reach, reach, back, 0, reach, reach);
    piece(0, low, reach, reach, 0, back, reach, reach);
    piece(far, low, reach, reach, back, back, reach, reach);
    // The edges are copied from the tile's middle, piece by piece: a picture that is only moved is copied span by span,
    // while a stretched one is sampled pixel by pixel.
    for (int x = reach; x < far; x += kTileMiddle) {
        const int w = qMin(kTileMiddle, far - x);
        piece(x, 0, w, reach, reach, 0, w, reach);
        piece(x, low, w, reach, reach, back, w, reach);
    }
    for (int y = reach; y < low; y += kSeamFree) {
        const int h = qMin(kSeamFree, low - y);
        piece(0, y, reach, h, 0, reach, reach, h);
        piece(far, y, reach, h, back, reach, reach, h);
    }
}

void resetLayout(QLayout *layout)
{
    layout->setContentsMargins({});
    layout->setSpacing(0);
}

} // namespace KDrawHelper
