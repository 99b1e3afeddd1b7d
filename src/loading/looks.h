#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// How the loading window writes its buttons and its file names.
namespace loading {

inline constexpr char kThemeClass[] = "KZephWindowLoadingWidgetV2";

/// A colour as a style sheet takes it.
QString colorToString(const QColor &color);

// In the current skin.
QString cancelButtonSheet();
QString retryButtonSheet();

/// Gives a shown button its sheet at once, and a hidden one when it is next shown. Each new sheet is parsed and the
/// button polished again, and a page changes its button's role several times before it shows the button.
void setSheetWhenShown(QPushButton *button, const QString &sheet);

/// The last part of a path with either kind of separator, which may also close it.
QString fileNameFromPath(const QString &path);

/// The name shortened in the middle to the width of the name line, and marked to be laid out from the left.
QString elidedName(const QString &name);

} // namespace loading
