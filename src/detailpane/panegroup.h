#pragma once

// The cards of the 2024 pane, and what stands on them. Lengths are logical pixels.

#include "widgets/litewidget.h"

class KLiteButton;
class KLiteContentLabel;
class QBoxLayout;

namespace knubodlg {

/// A card: the rounded ground of a group of rows.
class KPaneGroupWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 304;
    static constexpr int kRowWidth = 288;
    static constexpr int kButtonHeight = 32;

    explicit KPaneGroupWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_themeClass;
};

inline constexpr char kCardButtonTheme[] = "TabDetailPane2024::CloudDiskGroupButton";
inline constexpr char kSubTitleTheme[] = "TabDetailPane2024::AssociationSubTitle";
inline constexpr char kViewButtonTheme[] = "TabDetailPane2024::ViewButton";
inline constexpr char kRecentTimeTheme[] = "TabDetailPane::RecentTime";

/// A child of `parent` with an automation name and, for a widget of the kit, a theme class.
template <typename Widget = QWidget>
Widget *makeNamed(const char *spyName, QWidget *parent, const char *themeClass = nullptr)
{
    auto *widget = new Widget(parent);
    KLiteUi::setSpyName(widget, spyName);
    if (themeClass)
        widget->setProperty(KDrawHelper::ObjectThemeClassName, QString(themeClass));
    return widget;
}

/// Gives `widget` a layout with these margins and no spacing.
QBoxLayout *makeRow(QWidget *widget, const QMargins &margins = {}, Qt::Alignment alignment = {});
QBoxLayout *makeColumn(QWidget *widget, const QMargins &margins = {}, Qt::Alignment alignment = {});

QWidget *makeSeparator(Qt::Orientation orientation, int length, QWidget *parent);

/// A button as wide as its card's rows, with an icon and a text at its left.
KLiteButton *makeCardButton(const char *spyName, QWidget *card, const char *icon = nullptr, const QString &text = {});

/// Gives the label a square icon in the colour of its pane, and the gap after it.
void setLabelIcon(KLiteContentLabel *label, const char *icon, int size, int spacing);

} // namespace knubodlg
