/*
 * Builds a flow row with an add button, whose click is passed on as addClicked(), and a second
 * button that shows dots. Both come from one helper, which gives them the same theme, margins and
 * greatest height.
 */
#include "controls/labeltagswidget.h"

#include "widgets/kdflowlayout.h"
#include "widgets/litebutton.h"
#include "widgets/litestyle.h"

namespace knubodlg {

namespace {

constexpr int kButtonSize = 24;

KLiteButton *createTagButton(QWidget *parent)
{
    auto *button = new KLiteButton(parent, KLiteButton::SizeType::Custom);
    button->applyThemeClass("TabDetailPane::TagAddButton");
    button->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 6, 8, 6));
    button->setMaximumHeight(KLiteStyle::px(kButtonSize));
    // An explicit hide() lasts: showing the parent does not show a child that was hidden this way.
    button->hide();
    return button;
}

} // namespace

LabelTagsWidget::LabelTagsWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new kd::KDFlowLayout(this);
    layout->setSpacing(KLiteStyle::px(8));
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 8, 12, 0));

    KLiteButton *addButton = createTagButton(this);
    // Together with the greatest height from createTagButton() this fixes the height, while the
    // width may still grow.
    addButton->setMinimumSize(KLiteStyle::dpiScaledSize(kButtonSize, kButtonSize));
    addButton->setIcon(KDrawHelper::loadIcon("increase"));
    connect(addButton, &KLiteButton::clicked, this, &LabelTagsWidget::addClicked);

    createTagButton(this)->setText("...");
}

} // namespace knubodlg
