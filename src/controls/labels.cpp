/*
 * Fits file names into labels, either by wrapping them or by eliding them to about two lines.
 * KAutoWrapLabel wraps its full text when it is shown. KLiteClickableLabelEx only works out the
 * elided text and emits it; KLiteClickableCotnentLabelEx receives it and passes it to its base
 * class for display. The full text stays in the inner link, so each resize elides from the whole
 * name again.
 */
#include "controls/labels.h"

#include "controls/helper.h"
#include "widgets/litestyle.h"

#include <QPainter>

using KDrawHelper::DrawState;

namespace knubodlg {

KAutoWrapLabel::KAutoWrapLabel(QWidget *parent)
    : KLiteLabel(parent)
{
}

void KAutoWrapLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A slot of clicked() may delete the label, and the base class must not be called on it then.
    const QPointer<KAutoWrapLabel> alive(this);
    emit clicked();
    if (alive)
        KLiteLabel::mouseReleaseEvent(event);
}

void KAutoWrapLabel::showEvent(QShowEvent *)
{
    // Starts from the full text, so breaks made for an earlier width do not pile up.
    setText(helper::autoWrapText(m_fullText, width(), fontMetrics(), "\n"));
}

KLiteClickableLabelEx::KLiteClickableLabelEx(QWidget *parent)
    : KLiteClickableLabel(parent)
{
    setWrapAnywhere(true);
}

void KLiteClickableLabelEx::updateElidedText()
{
    // The first line seldom ends exactly at the edge.
    const int room = 2 * contentsRect().width() - KLiteStyle::px(10);
    // With a contents width of 200 and a scaled margin of 10, the text gets 390 pixels. Eliding in
    // the middle keeps the start of the name and its extension.
    emit sigUpdateText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, room));
}

void KLiteClickableLabelEx::paintBackground(QPainter &painter)
{
    if (drawState() != DrawState::Hover && drawState() != DrawState::Down)
        return;
    // A pressed link is marked in the hover colour too.
    for (const QRect &line : lineRects())
        painter.fillRect(line, themeColor(KDrawHelper::Prop_Background, DrawState::Hover));
}

void KLiteClickableLabelEx::resizeEvent(QResizeEvent *event)
{
    updateElidedText();
    KLiteClickableLabel::resizeEvent(event);
}

KLiteClickableCotnentLabelEx::KLiteClickableCotnentLabelEx(QWidget *parent)
    : KLiteClickableContentLabel(parent)
    , m_label(new KLiteClickableLabelEx(this))
{
    KLiteUi::setSpyName(m_label, "nubodlg_gui_ctrl_name_of_total");
    assignTextLabel(m_label);
    // Without this connection the elided text would never reach the display.
    connect(m_label, &KLiteClickableLabelEx::sigUpdateText, this, &KLiteClickableCotnentLabelEx::onUpdateText);
    connect(m_label, &KLiteClickableLabel::labelAboutToFocusedIn, this,
            &KLiteClickableCotnentLabelEx::onLabelAboutToFocusedIn);
}

void KLiteClickableCotnentLabelEx::setText(const QString &text)
{
    if (!m_label)
        return;
    // Has to come first, since updateElidedText() reads the stored text.
    m_label->setFullText(text);
    m_label->updateElidedText();
}

QString KLiteClickableCotnentLabelEx::getText() const
{
    return m_label ? m_label->fullText() : QString();
}

void KLiteClickableCotnentLabelEx::onUpdateText(const QString &elidedText)
{
    // The base class is named on purpose: this class's setText() would store the elided text as
    // the full one and emit the signal again, without end.
    KLiteContentLabel::setText(elidedText);
}

} // namespace knubodlg
