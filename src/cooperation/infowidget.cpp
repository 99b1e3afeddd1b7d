/*
 * Paints a card of fixed size by hand: background, icon, title, and one line whose content depends
 * on the state. The setters store their value and ask for a repaint. The line is laid out from
 * left to right in a rectangle that shrinks from the left as parts are painted. Painting also
 * notes where each avatar went, and the tooltips rely on that, so an avatar has no tooltip before
 * it has been painted.
 */
#include "cooperation/infowidget.h"

#include "controls/plaintext.h"
#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"
#include "widgets/uiopt.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

using coediting::NoticeState;
using namespace KDrawHelper;

namespace {

constexpr char kThemeClass[] = "KZephCooperationInfoWidget";
// These lengths are unscaled and must pass through px() or a KLiteStyle scaling function before
// use; kMaxAvatars is a plain count.
constexpr QSize kCardSize(412, 64);
constexpr int kRadius = 6;
constexpr int kIconSize = 24;
constexpr QSize kTitleSize(356, 16);
constexpr int kAvatarSize = 20;
constexpr int kMaxAvatars = 3;
constexpr int kMaxDeviceWidth = 220;
constexpr int kMaxNameWidth = 118;

int px(int length)
{
    return KLiteStyle::px(length);
}

// Moves the left edge only, so the line gets narrower and its right end stays put.
void skip(QRect &line, int length)
{
    line.setLeft(line.left() + px(length));
}

QRect cutAvatarSlot(QRect &line)
{
    return kuiopt::cutRectLeft(line, KLiteStyle::dpiScaledSize(kAvatarSize, kAvatarSize));
}

int textWidth(const QFont &font, const QString &text)
{
    // Rounded up, so that a text 40.2 wide gets 41 pixels and fits a rectangle cut to its own
    // width.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

QString elided(const QFont &font, const QString &text, Qt::TextElideMode mode, int width)
{
    // Compares with the same measure that paintWords() cuts by; a text given its full width is
    // therefore never shortened through a difference in rounding.
    return textWidth(font, text) > width ? QFontMetrics(font).elidedText(text, mode, width) : text;
}

} // namespace

KZephCooperationInfoWidget::KZephCooperationInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(KLiteStyle::dpiScaledSize(kCardSize));
}

void KZephCooperationInfoWidget::setState(NoticeState state)
{
    m_state = state;
    update();
}

void KZephCooperationInfoWidget::setDocument(const QString &title, const QIcon &icon)
{
    m_title = title;
    m_icon = icon;
    update();
}

void KZephCooperationInfoWidget::updateAvatars(const KUserAvatarInfoList &avatars)
{
    // The rectangles come with the new entries and hold until the next paint. A default one is
    // empty and matches no position.
    m_avatars = avatars;
    update();
}

bool KZephCooperationInfoWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // Help position and rectangles are both in widget coordinates. Where avatars overlap, the
        // first in the list is taken.
        const auto hit = std::ranges::find_if(
            m_avatars, [help](const KUserAvatarInfo &user) { return user.hitRect.contains(help->pos()); });
        if (hit == m_avatars.end() || hit->name.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), knubodlg::plainToolTip(hit->name));
    }
    return QWidget::event(event);
}

void KZephCooperationInfoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(getColorFromTheme(kThemeClass, Prop_Background, QColor("#FFFFFF")));
    painter.drawRoundedRect(rect(), px(getHintFromTheme(kThemeClass, Prop_BorderRadius, kRadius)), px(kRadius));
    paintInfo(painter);
}

void KZephCooperationInfoWidget::paintInfo(QPainter &painter)
{
    // At scale 1 this leaves 400 by 40 from the point (0, 12), and the text starts at 32, after
    // the icon and its gap.
    QRect content = rect().marginsRemoved(KLiteStyle::dpiScaledMargins(0, 12, 12, 12));
    m_icon.paint(&painter, QRect(content.left(), content.top() + px(6), px(kIconSize), px(kIconSize)));
    skip(content, kIconSize + 8);

    const QRect titleRect(content.topLeft(), KLiteStyle::dpiScaledSize(kTitleSize));
    // Shortened in the middle, so the end of a long title, such as a file extension, stays
    // readable.
    drawText(painter, titleRect, m_title, getFontFromTheme(kThemeClass, "text-name", lineFont()), Qt::ElideMiddle);
    // Only the top moves: 12 + 16 + 8 puts it at 36, and of the 40 in height 16 remain for the
    // line.
    content.setTop(content.top() + titleRect.height() + px(8));

    // The functions below call first() on the list, which must not be empty.
    if (m_avatars.isEmpty())
        return;
    switch (m_state) {
    case NoticeState::MultiPerson:
        return paintCooperationUsers(painter, content);
    case NoticeState::SelfOnOtherDevice:
        return paintSelfEditing(painter, content);
    case NoticeState::OtherUser:
        return paintOtherUserEditing(painter, content);
    }
}

void KZephCooperationInfoWidget::paintCooperationUsers(QPainter &painter, QRect line)
{
    paintWords(painter, line, tr("Participation in editing:"));
    skip(line, 2);
    QRect slot = cutAvatarSlot(line);
    for (int index = 0; index < qMin(m_avatars.size(), kMaxAvatars); ++index) {
        paintAvatar(painter, slot, m_avatars[index]);
        // Each avatar partly covers the one before. At scale 1 a slot from 0 to 19 is followed by
        // one at 19 - 3 - 5 = 11, then one at 22.
        slot.moveLeft(slot.right() - px(3) - slot.width() / 4);
    }
    // After the loop the slot already stands at the fourth place. Five users thus give three
    // avatars and this icon, which has no rectangle for a tooltip.
    if (m_avatars.size() > kMaxAvatars)
        loadIcon("filelist_collab_others").paint(&painter, slot);
}

void KZephCooperationInfoWidget::paintSelfEditing(QPainter &painter, QRect line)
{
    paintFirstAvatar(painter, line);

    // The device's name gives way, so that the sentence around it stays on the card.
    const QString sentence = tr("Document already opened at (%1) by you");
    // The sentence is measured with an empty name to see what it needs itself. If the line has 342
    // left and the sentence takes 200, the name gets 142 and not the full 220.
    const int room = qMin(px(kMaxDeviceWidth), line.width() - textWidth(lineFont(), sentence.arg(QString())));
    const QString device = elided(lineFont(), m_avatars.first().deviceName, Qt::ElideRight, room);
    paintWords(painter, line,
               device.isEmpty() ? tr("Document already opened on other device by you") : sentence.arg(device));
}

void KZephCooperationInfoWidget::paintOtherUserEditing(QPainter &painter, QRect line)
{
    paintFirstAvatar(painter, line);
    const QString name = m_avatars.first().name;
    // Without a name the line ends after the avatar, since the words that follow would lack a
    // subject.
    if (name.isEmpty())
        return;
    paintWords(painter, line, name, px(kMaxNameWidth));
    // The gap follows the name as painted, so a short name draws the words closer.
    skip(line, 12);
    paintWords(painter, line, tr("Editing this document"));
}

void KZephCooperationInfoWidget::paintFirstAvatar(QPainter &painter, QRect &line)
{
    // The slot is cut off the line before the gap is skipped, so the words begin 6 units after the
    // avatar.
    paintAvatar(painter, cutAvatarSlot(line), m_avatars.first());
    skip(line, 6);
}

void KZephCooperationInfoWidget::paintWords(QPainter &painter, QRect &line, const QString &text, int maxWidth) const
{
    // The rectangle is as wide as the text, up to `maxWidth`, so whatever is painted next follows
    // on directly.
    const QSize size(qMin(textWidth(lineFont(), text), maxWidth), line.height());
    drawText(painter, kuiopt::cutRectLeft(line, size), text, lineFont(), Qt::ElideRight);
}

void KZephCooperationInfoWidget::paintAvatar(QPainter &painter, const QRect &slot, KUserAvatarInfo &user) const
{
    if (!user.userId.isEmpty() && !user.avatar.isNull())
        paintCroppedAvatar(painter, slot, user.avatar);
    else
        loadIcon("filelist_collab_defavatar").paint(&painter, slot);
    // Set for the default picture too. `user` refers into m_avatars, which is how event() sees it,
    // although this method is const.
    user.hitRect = slot;
}

void KZephCooperationInfoWidget::paintCroppedAvatar(QPainter &painter, const QRect &slot, const QPixmap &picture) const
{
    const int radius = slot.width() / 2;
    // Fills the whole slot with the border colour; the picture, one unit smaller on each side,
    // leaves a ring of it showing.
    painter.fillPath(getBoundPath(slot, radius), getColorFromTheme(kThemeClass, "avatar-border", Qt::white));

    const QRect inner = slot.marginsRemoved(KLiteStyle::dpiScaledMargins(1, 1, 1, 1));
    QPainterPath circle;
    circle.addEllipse(inner);
    // Filled rather than clipped, since a clip has a ragged edge.
    const qreal ratio = devicePixelRatioF();
    // Scaled to device pixels to stay sharp: at ratio 2 an 18 wide circle gets a 36 wide picture.
    // A picture that isn't square is squeezed.
    QBrush brush(picture.scaled(inner.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A brush starts at the painter's origin, so it is moved to the circle's corner, and shrunk by
    // the ratio to cover 18 units again.
    brush.setTransform(QTransform::fromTranslate(inner.left(), inner.top()).scale(1 / ratio, 1 / ratio));
    painter.fillPath(circle, brush);
}

void KZephCooperationInfoWidget::drawText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                                          Qt::TextElideMode elideMode) const
{
    // The pen has to be set here, because paintEvent() turned it off and text is drawn with the
    // pen.
    painter.setPen(getColorFromTheme(kThemeClass, Prop_Text, QColor("#191919")));
    painter.setFont(font);
    // Width is kept by shortening the text; TextDontClip lets glyphs that are taller than the line
    // show in full.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     elided(font, text, elideMode, rect.width()));
}

// Measuring and painting the line must both use this font, or the cut rectangles would not fit the
// words.
QFont KZephCooperationInfoWidget::lineFont() const
{
    QFont standard = font();
    standard.setPixelSize(px(12));
    return standard;
}
