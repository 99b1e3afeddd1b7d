#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainterPath>
#include <QPalette>

class QFileInfo;
class QLayout;
class QStyleOption;

/// Theme look-ups, icons and the painting of themed backgrounds. See resources/README.md.
namespace KDrawHelper {

/// The dynamic property that names a widget's theme class.
inline constexpr char ObjectThemeClassName[] = "themeClassName";

inline constexpr char Prop_Background[] = "background";
inline constexpr char Prop_Border[] = "border";
inline constexpr char Prop_BorderRadius[] = "border-radius";
inline constexpr char Prop_Content[] = "content";
inline constexpr char Prop_Font[] = "font";
inline constexpr char Prop_Shadow[] = "shadow";
inline constexpr char Prop_ShadowBlurRadius[] = "shadow-blur-radius";
inline constexpr char Prop_ShadowRadius[] = "shadow-radius";
inline constexpr char Prop_ShadowX[] = "shadow-x";
inline constexpr char Prop_ShadowY[] = "shadow-y";
inline constexpr char Prop_Text[] = "text";
inline constexpr char Prop_Title[] = "title";

enum class DrawState { Normal = 0, Hover = 1, Down = 2, Disabled = 3 };

enum Corner { NoCorners = 0, TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

/// Which corners of a background are rounded, and by how many (scaled) pixels.
struct KDrawBackGroundExArgs
{
    int corners = NoCorners;
    qreal radius = 0;
};

bool isDarkSkin();
bool hasThemeClass(const QString &themeClass);

/// "text" and Hover give "text-hover".
QString attachPropState(const QString &property, DrawState state);
DrawState drawStateOf(const QStyleOption &option);
QIcon::Mode iconModeOf(DrawState state);

// Each look-up gives its fallback, and logs that, when the theme has no such entry.
QColor getColorFromTheme(const QString &themeClass, const QString &property, const QColor &fallback = {});
/// A number, not scaled.
int getHintFromTheme(const QString &themeClass, const QString &property, int fallback = 0);
/// The font of the entry "<property>-font", or else "<property>", scaled to the screen.
QFont getFontFromTheme(const QString &themeClass, const QString &property, const QFont &fallback = {});
/// As getFontFromTheme(), but the fallback's pixel size is scaled as well.
QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property, const QFont &fallback = {});
/// The application's palette with the class's "text" and "background", where it has them.
QPalette getPaletteFromTheme(const QString &themeClass);
/// Gives the widget the palette of the class named by its ObjectThemeClassName property.
void setWidgetPaletteFromTheme(QWidget *widget);

/// An icon by name, or by a list "normal;hover;down;disabled" (QIcon's Normal, Active, Selected and Disabled).
/// It follows the skin by itself; a pixmap taken from it does not. An unknown name gives a null icon.
/// "name#id" is the part of the drawing with that id alone, as large as the part's bounds.
QIcon loadIcon(const QString &names);
/// The same, tinted with the colour group that regIconColorGroup() gave `widget` or one of its parents.
QIcon loadIcon(const QString &names, const QWidget *widget);
/// The icon of the file's type.
QIcon loadIcon(const QFileInfo &file);
/// The icon of a component ("tyx", "ygo", "zov", "pdf") or of a file suffix.
QIcon loadFileIconByType(const QString &type);
/// The icon as a pixmap of this logical size, scaled to the screen.
QPixmap loadPixmap(const QString &name, int width, int height);
/// Makes the "icon" entry of the class, if it has one, the colour of an icon that has no tint of its own.
void bindIconStyleColor(QIcon &icon, const QString &themeClass);
void regIconColorGroup(QWidget *widget, const QString &themeClass);

/// The outline of `rect` with the given corners rounded.
QPainterPath getBoundPath(const QRectF &rect, qreal radius, int corners = AllCorners);

/// Fills `rect` with the class's "background" and frames it with its "border", in the option's state.
void drawBackGround(QPainter *painter, const QString &themeClass, const QStyleOption &option, const QRect &rect,
                    const KDrawBackGroundExArgs &args = {});
/// Fills and frames a rounded rectangle; an invalid colour leaves its part out.
void drawPanel(QPainter *painter, const QRect &rect, const QColor &fill, const QColor &border,
               const KDrawBackGroundExArgs &args);
/// A soft shadow that reaches `width` pixels around `card`.
void drawShadow(QPainter *painter, const QRect &card, qreal radius, int width, const QColor &color);

/// Removes the layout's margins and spacing.
void resetLayout(QLayout *layout);

} // namespace KDrawHelper
