#include "widgets/litecontentdlg.h"

#include "widgets/litebutton.h"
#include "widgets/liteiconview.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"
#include "widgets/theme.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

using namespace KDrawHelper;

namespace {

constexpr char kAcceptButtonClass[] = "KZephMessageContentDlgDefButton";
constexpr char kButtonClass[] = "KZephMessageContentDlgButton";
constexpr int kFrameWidths[] = {360, 440, 480};
constexpr int kTitleHeight = 24;
constexpr int kButtonWidth = 72;
constexpr int kSpacing = 8;

} // namespace

KLiteContentDlg::KLiteContentDlg(QWidget *parent, IconType iconType)
    : KLiteThemed(parent)
    , m_content(new KLiteLabel(this))
    , m_customLayout(new QVBoxLayout)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_content->applyThemeClass("KLiteContentDlg::Content");
    m_content->setWordWrap(true);
    m_content->setMultiLinesTextAutoElide(true);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_content->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 12, 0, 16));
    m_content->hide();
    resetLayout(m_customLayout);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(24, 18, 24, 20));
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(createTitleBar());
    layout->addWidget(m_content);
    layout->addLayout(m_customLayout);
    layout->addStretch();
    layout->addLayout(createButtonRow());

    setTitleIcon(iconType);
    setFrameSize(FrameSize::Medium);
    setButtonText(AcceptButton, tr("OK"));
    setButtonText(RejectButton, tr("Cancel"));
}

QWidget *KLiteContentDlg::createTitleBar()
{
    m_titleBar = new QWidget(this);
    m_titleBar->setFixedHeight(KLiteStyle::px(kTitleHeight));
    m_icon = new KLiteIconView(m_titleBar);
    m_icon->setIconSize(KLiteStyle::dpiScaledSize(20, 20));
    m_title = new KLiteLabel(m_titleBar);
    m_title->applyThemeClass("KLiteContentDlg::Title");
    m_title->setTextAutoElide(true);

    auto *closeButton = new KLiteButton(m_titleBar);
    closeButton->applyThemeClass("KLiteIconButton");
    closeButton->setIcon(loadIcon("close"));
    closeButton->setFixedSize(KLiteStyle::dpiScaledSize(kTitleHeight, kTitleHeight));
    closeButton->setFocusPolicy(Qt::NoFocus);
    closeButton->setAccessibleName(tr("Close"));
    connect(closeButton, &KLiteButton::clicked, this, &KLiteContentDlg::reject);

    auto *layout = new QHBoxLayout(m_titleBar);
    layout->setContentsMargins({});
    layout->setSpacing(KLiteStyle::px(kSpacing));
    layout->addWidget(m_icon);
    layout->addWidget(m_title, 1);
    layout->addWidget(closeButton);
    return m_titleBar;
}

QLayout *KLiteContentDlg::createButtonRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(KLiteStyle::px(kSpacing));
    row->addStretch();
    for (const ButtonType type : {AcceptButton, MiddleButton, RejectButton}) {
        auto *button = m_buttons[type] = new KLiteButton(this);
        button->applyThemeClass(type == AcceptButton ? kAcceptButtonClass : kButtonClass);
        button->setMinimumWidth(KLiteStyle::px(kButtonWidth));
        button->hide();
        connect(button, &KLiteButton::clicked, this, [this, type] { finishWith(type); });
        row->addWidget(button);
    }
    return row;
}

void KLiteContentDlg::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

void KLiteContentDlg::setTitleIcon(IconType iconType, bool shown)
{
    static constexpr const char *kIcons[] = {"", "status-question", "status-warning", "status-error", "status-info"};
    m_icon->setIcon(shown ? loadIcon(kIcons[static_cast<int>(iconType)]) : QIcon());
}

void KLiteContentDlg::setTitleBarVisible(bool visible)
{
    m_titleBar->setVisible(visible);
}

void KLiteContentDlg::setContent(const QString &text)
{
    m_content->setText(text);
    m_content->setHidden(text.isEmpty());
}

void KLiteContentDlg::setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment)
{
    m_customLayout->insertWidget(index, widget, 0, alignment);
}

void KLiteContentDlg::setCustomContentMargins(const QMargins &margins)
{
    m_customLayout->setContentsMargins(margins);
}

void KLiteContentDlg::setFrameSize(FrameSize size)
{
    setCustomFrameSize(KLiteStyle::dpiScaledSize(kFrameWidths[static_cast<int>(size)], 140));
}

void KLiteContentDlg::setCustomFrameSize(const QSize &size)
{
    setFixedWidth(size.width());
    setMinimumHeight(size.height());
}

void KLiteContentDlg::setAdaptiveContentHeight(bool adaptive)
{
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(m_content, adaptive ? 0 : 1);
}

void KLiteContentDlg::setButtonText(ButtonType type, const QString &text)
{
    button(type)->setText(text);
    setButtonVisible(type, !text.isEmpty());
}

void KLiteContentDlg::setButtonEnable(ButtonType type, bool enabled)
{
    button(type)->setEnabled(enabled);
}

void KLiteContentDlg::setButtonVisible(ButtonType type, bool visible)
{
    button(type)->setVisible(visible);
}

void KLiteContentDlg::setOnlyButton(ButtonType type)
{
    for (KLiteButton *each : m_buttons)
        each->setVisible(each == button(type));
}

KLiteButton *KLiteContentDlg::button(ButtonType type) const
{
    return m_buttons.at(type);
}

void KLiteContentDlg::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        ensurePolished();
        resize(width(), layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height());
    }
    KLiteThemed::setVisible(visible);
}

void KLiteContentDlg::onLeftButtonClicked()
{
    finishWith(AcceptButton);
}

void KLiteContentDlg::onRightButtonClicked()
{
    finishWith(RejectButton);
}

void KLiteContentDlg::reject()
{
    finishWith(NoButton);
}

void KLiteContentDlg::finishWith(ButtonType type)
{
    m_doneButton = type;
    done(type == NoButton ? m_closeResult : m_results.at(type));
}

void KLiteContentDlg::themeChanged()
{
    if (const auto buttonClass = KTheme::instance()->entry(themeClassName(), "accept-button"))
        button(AcceptButton)->applyThemeClass(*buttonClass);
}

void KLiteContentDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawThemedBackground(painter, rect(), DrawState::Normal);
}

void KLiteContentDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return KLiteThemed::keyPressEvent(event);
    auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
    QAbstractButton *target = focused ? focused : button(AcceptButton);
    if (target->isVisible())
        target->click();
}

void KLiteContentDlg::mousePressEvent(QMouseEvent *event)
{
    if (m_draggable && event->button() == Qt::LeftButton && event->y() <= m_titleBar->geometry().bottom())
        windowHandle()->startSystemMove();
}
