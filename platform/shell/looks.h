#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QLabel;
class QPainter;

/// The colours, fonts and icons of the suite's own frame, from the theme class "KZephMainWindow".
namespace looks {

enum class Color { Header, Surface, Sidebar, Desk, Line, Hover, Selection, Accent, Text, SecondaryText };
enum class Text { Title, Secondary, Document };

QColor color(Color role);
QFont font(Text role);
/// A plain-text label that follows the skin.
QLabel *label(Text role, QWidget *parent);
QIcon pageIcon(int widgetType);
void fillRounded(QPainter &painter, const QRect &rect, Color role, int radius);

} // namespace looks
