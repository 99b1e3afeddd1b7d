#include "opening/defaulttipswidget.h"

#include "controls/panelook.h"
#include "core/helper.h"

#include "widgets/drawhelper.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QVBoxLayout>

KLoadingtipsDefaultWidgetV2::KLoadingtipsDefaultWidgetV2(QWidget *parent)
    : QWidget(parent)
{
    initUi();
}

void KLoadingtipsDefaultWidgetV2::initUi()
{
    m_iconButton = new KLiteButton(this, KLiteButton::SizeType::Custom);
    m_iconButton->setIconSize(KLiteStyle::dpiScaledSize(40, 40));
    m_iconButton->setFixedSize(m_iconButton->iconSize());

    m_textLabel =
        new KLiteClickableLabel(tr("Press F1 in the doucument,can quickly find and solve office problems."), this);
    m_textLabel->setThemeClassName(staticMetaObject.className());
    m_textLabel->setClickableActive(false);
    m_textLabel->setHoverCursor(false);
    m_textLabel->setFixedHeight(KLiteStyle::px(20));
    QFont font = m_textLabel->font();
    font.setPixelSize(KLiteStyle::px(14));
    m_textLabel->setFont(font);

    auto *layout = new QVBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addStretch();
    layout->addWidget(m_iconButton, 1, Qt::AlignHCenter);
    layout->addSpacing(KLiteStyle::px(10));
    layout->addWidget(m_textLabel, 1, Qt::AlignHCenter);
    layout->addStretch();

    updateUiColor();
    knubodlg::connectSkinChanged(this, &KLoadingtipsDefaultWidgetV2::updateUiColor);
}

void KLoadingtipsDefaultWidgetV2::updateUiColor()
{
    m_iconButton->setIcon(KDrawHelper::loadIcon("loadingtips_lamp"));

    const QColor textColor = KDrawHelper::getColorFromTheme(staticMetaObject.className(), "tipsTextColor");
    KNuboDlgHelper::setPaletteColor(m_textLabel, QPalette::WindowText, textColor);
}
