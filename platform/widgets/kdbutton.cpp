#include "widgets/kdbutton.h"

namespace kd {

KDButton::KDButton(QWidget *parent)
    : KLiteButton(parent, SizeType::Medium)
{
    setButtonType(ButtonType::Secondary);
}

void KDButton::setButtonType(ButtonType type)
{
    static constexpr const char *kClasses[] = {"KLiteButton_Text_Major", "KLiteButton_Text_Assist", "KLiteIconButton"};
    applyThemeClass(kClasses[static_cast<int>(type)]);
}

void KDButton::setButtonSize(ButtonSize size)
{
    setSizeType(size == ButtonSize::Small ? SizeType::Small : SizeType::Medium);
}

} // namespace kd
