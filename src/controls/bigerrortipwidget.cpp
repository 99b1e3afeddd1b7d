/*
 * Shows an error icon and a wrapped text in a panel, with a button underneath whose click is
 * passed on as buttonClick. The constructor creates the parts and their connections, while sizes,
 * fonts and layouts are left to initUi. Colours and the icon's pixmap are set in onSkinChanged
 * alone, which initUi calls once so that the first show has them.
 */
#include "controls/bigerrortipwidget.h"

#include "controls/easyflatbutton.h"
#include "controls/helper.h"
#include "controls/panelook.h"
#include "controls/statuswidgets.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

// The parts exist from the start, so that they keep what is set before the first show.
KBigErrorTipWidget::KBigErrorTipWidget(QWidget *parent)
    : KLiteUiDelayInit(parent)
    , m_panel(new KErrorTipWidget(this))
    , m_icon(new QLabel(m_panel))
    , m_text(new KLiteLabel(m_panel))
    , m_button(new KEasyFlatButton(this))
{
    connect(m_button, &KEasyFlatButton::clicked, this, &KBigErrorTipWidget::buttonClick);
    connectSkinChanged(this, &KBigErrorTipWidget::onSkinChanged);
}

void KBigErrorTipWidget::setText(const QString &text, const QString &buttonText)
{
    m_text->setText(text);
    m_button->setText(buttonText);
}

void KBigErrorTipWidget::setButtonVisible(bool visible)
{
    m_button->setVisible(visible);
}

void KBigErrorTipWidget::initUi()
{
    // The sizes are those of two lines and a short caption; longer texts get the room they need.
    m_panel->setMinimumHeight(KLiteStyle::px(56));
    // The height of 21 is the top margin of 5 from the next line plus the pixmap's 16; change them
    // together or the icon is cut off.
    m_icon->setFixedSize(KLiteStyle::dpiScaledSize(16, 21));
    m_icon->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 5, 0, 0));
    m_text->setWordWrap(true);
    m_text->setFont(paneFont("font12"));
    m_text->setFixedWidth(KLiteStyle::px(282));
    // With the panel's margins of 6 above and below, 44 makes up the panel's minimum height of 56.
    m_text->setMinimumHeight(KLiteStyle::px(44));

    auto *panelLayout = new QHBoxLayout(m_panel);
    panelLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(10, 6, 12, 6));
    panelLayout->setSpacing(0);
    panelLayout->addWidget(m_icon);
    panelLayout->addSpacing(KLiteStyle::px(3));
    panelLayout->addWidget(m_text);

    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setMinimumWidth(KLiteStyle::px(80));
    m_button->setFixedHeight(KLiteStyle::px(30));
    m_button->setFont(paneFont("font14"));

    auto *layout = new QVBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(m_panel);
    layout->addSpacing(KLiteStyle::px(20));
    // The alignment keeps the button at its own width on the right; without it the layout would
    // stretch it across the widget.
    layout->addWidget(m_button, 0, Qt::AlignRight | Qt::AlignVCenter);
    onSkinChanged();
}

void KBigErrorTipWidget::onSkinChanged()
{
    helper::applyTextColor(m_text, paneMessageColor());
    m_icon->setPixmap(KDrawHelper::loadPixmap("label_panel_error", 16, 16));
    applyOkButtonLook(m_button);
}

} // namespace knubodlg
