#pragma once

#include "widgets/litebutton.h"

namespace kd {

/// The design kit's button.
class KDButton : public KLiteButton
{
    Q_OBJECT

public:
    enum class ButtonType { Primary = 0, Secondary = 1, Light = 2 };
    enum class ButtonSize { Small = 0, Medium = 1 };

    explicit KDButton(QWidget *parent = nullptr);

    void setButtonType(ButtonType type);
    void setButtonSize(ButtonSize size);
};

} // namespace kd
