#include "controls/navigatepathwidget.h"

#include "controls/panelook.h"
#include "controls/pathrow.h"
#include "controls/plaintext.h"
#include "core/helper.h"
#include "widgets/kdflowlayout.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>

using KDrawHelper::DrawState;

namespace knubodlg {

namespace {

constexpr int kMaxLabelHeight = 20;

bool isArrow(const KLiteLabel *label)
{
    return label->text().isEmpty();
}

} // namespace

NavigatePathWidget::NavigatePathWidget(QWidget *parent)
    : KLiteButton(parent, SizeType::Custom)
    , m_mainLayout(new QHBoxLayout(this))
    , m_flowWidget(new QWidget(this))
    , m_flowLayout(
          new kd::KDFlowLayout(m_flowWidget, 0, KLiteStyle::px(PathRow::kSpacing), KLiteStyle::px(PathRow::kSpacing)))
{
    setCursor(Qt::PointingHandCursor);
    KLiteUi::setSpyName(m_flowWidget, "navigate_path_widget_flow_widget");
    m_flowWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mainLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(4, 0, 4, 0));
    m_mainLayout->addWidget(m_flowWidget);
    connectSkinChanged(this, &NavigatePathWidget::onSkinChanged);
}

void NavigatePathWidget::setPath(const QString &path)
{
    if (path != m_path)
        layoutPath(path);
}

void NavigatePathWidget::setLayoutMargins(const QMargins &margins)
{
    m_mainLayout->setContentsMargins(margins);
}

QString NavigatePathWidget::pathToolTip() const
{
    return plainToolTip(plainPathToolTip());
}

QString NavigatePathWidget::plainPathToolTip() const
{
    return m_elided ? QString(m_path).replace('\\', '/').replace("/", " > ") : QString();
}

void NavigatePathWidget::layoutPath(const QString &path)
{
    if (m_layingOut)
        return;
    const QScopedValueRollback layingOut(m_layingOut, true);
    m_flowLayout->setEnabled(false);
    m_path = path;
    for (KLiteLabel *label : std::exchange(m_usedLabels, {})) {
        label->hide();
        m_flowLayout->removeWidget(label);
        (isArrow(label) ? m_arrowPool : m_textPool).append(label);
    }

    const PathRow row = planPathRow(m_path, font(), m_flowWidget->contentsRect().width(), m_fillFromLeft);
    m_elided = row.elided;
    for (const QString &piece : row.pieces)
        m_flowLayout->addWidget(piece.isEmpty() ? takeArrowLabel() : takeTextLabel(piece));
    setHovered(m_hovered);

    m_flowLayout->setEnabled(true);
    m_flowLayout->activate();
}

KLiteLabel *NavigatePathWidget::takeLabel(QList<KLiteLabel *> &pool)
{
    KLiteLabel *label = pool.isEmpty() ? new KLiteLabel(m_flowWidget) : pool.takeLast();
    label->applyThemeClass(getThemeClassName());
    label->show();
    m_usedLabels.append(label);
    return label;
}

KLiteLabel *NavigatePathWidget::takeTextLabel(const QString &text)
{
    KLiteLabel *label = takeLabel(m_textPool);
    label->setMaximumHeight(KLiteStyle::px(kMaxLabelHeight));
    label->setFont(font());
    label->setText(text);
    return label;
}

KLiteLabel *NavigatePathWidget::takeArrowLabel()
{
    KLiteLabel *label = takeLabel(m_arrowPool);
    label->setFixedSize(KLiteStyle::dpiScaledSize(PathRow::kArrowWidth, 12));
    label->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 5, 0, 0));
    return label;
}

void NavigatePathWidget::setHovered(bool hovered)
{
    const QPixmap arrow = KDrawHelper::loadPixmap(hovered ? "arrow-right-hover" : "arrow-right-normal",
                                                  PathRow::kArrowWidth, PathRow::kArrowWidth);
    for (KLiteLabel *label : std::as_const(m_usedLabels)) {
        if (isArrow(label))
            label->setPixmap(arrow);
        else
            updateTextColor(label, hovered);
    }
}

void NavigatePathWidget::updateTextColor(KLiteLabel *label, bool hovered)
{
    const QColor color = themeColor(KDrawHelper::Prop_Text, hovered ? DrawState::Hover : DrawState::Normal);
    KNuboDlgHelper::setPaletteColor(label, label->foregroundRole(), color);
}

void NavigatePathWidget::onSkinChanged()
{
    setHovered(m_hovered);
}

bool NavigatePathWidget::event(QEvent *event)
{
    if (event->type() != QEvent::LayoutRequest)
        return KLiteButton::event(event);
    if (const int needed = m_mainLayout->totalHeightForWidth(width()); needed >= 0 && needed != height())
        setFixedHeight(needed);
    return true;
}

void NavigatePathWidget::resizeEvent(QResizeEvent *event)
{
    layoutPath(m_path);
    KLiteButton::resizeEvent(event);
}

void NavigatePathWidget::enterEvent(QEvent *event)
{
    m_hovered = true;
    setHovered(true);
    KLiteButton::enterEvent(event);
}

void NavigatePathWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    setHovered(false);
    KLiteButton::leaveEvent(event);
}

} // namespace knubodlg
