#include "loading/looks.h"

#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPushButton>

#include <functional>
#include <optional>

namespace loading {

namespace {

constexpr int kNameWidth = 155;
constexpr QChar kLeftToRightMark(0x200E);

QString themeColor(const char *key, const char *fallback)
{
    return colorToString(KDrawHelper::getColorFromTheme(kThemeClass, key, fallback));
}

QString scaled(int length)
{
    return QString::number(KLiteStyle::dpiScaled(length), 'g', 6);
}

QString cancelRule(const char *selector, const QString &background, const QString &text, const QString &border)
{
    return selector
           + QString(" background-color:%1; color:%2; border-radius:%3px; font-size:%4px; border:%5px solid %6}")
                 .arg(background, text, scaled(2), scaled(14), scaled(1), border);
}

/// A page asks for its button's sheet at each change of its state; the sheet only changes with the skin and the scale.
QString builtForSkin(const char *name, const std::function<QString()> &build)
{
    static QHash<QString, QString> built;
    const QString key = QString("%1 %2 %3").arg(name).arg(KDrawHelper::isDarkSkin()).arg(scaled(1));
    const auto known = built.constFind(key);
    return known != built.cend() ? *known : *built.insert(key, build());
}

/// The sheet that a hidden button is to have once it shows.
class PendingSheet : public QObject
{
public:
    explicit PendingSheet(QPushButton *button)
        : QObject(button)
        , m_button(button)
    {
        button->installEventFilter(this);
    }

    static PendingSheet *of(QPushButton *button)
    {
        return button->findChild<PendingSheet *>(QString(), Qt::FindDirectChildrenOnly);
    }

    std::optional<QString> sheet;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::Show && sheet) {
            const QString shown = *sheet;
            sheet.reset();
            m_button->setStyleSheet(shown);
        }
        return false;
    }

private:
    QPushButton *const m_button;
};

} // namespace

void setSheetWhenShown(QPushButton *button, const QString &sheet)
{
    PendingSheet *pending = PendingSheet::of(button);
    if (pending)
        pending->sheet.reset();
    if (button->styleSheet() == sheet)
        return;
    if (button->isVisible())
        return button->setStyleSheet(sheet);
    if (!pending)
        pending = new PendingSheet(button);
    pending->sheet = sheet;
}

QString colorToString(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    return QString("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString cancelButtonSheet()
{
    return builtForSkin("cancel", [] {
        const QString text = themeColor("btn-cancel-text", "#666666");
        return cancelRule("QPushButton{", themeColor("btn-cancel-background", "#f4f4f4"), text,
                          themeColor("btn-cancel-border", "#cccccc"))
               + cancelRule("QPushButton:hover{", themeColor("btn-cancel-background-hover", "#fafafa"), text,
                            themeColor("btn-cancel-border-hover", "#aaaaaa"))
               + cancelRule("QPushButton:pressed{", themeColor("btn-cancel-background-down", "#f2f2f2"), text,
                            themeColor("btn-cancel-border-down", "#808080"))
               + cancelRule("QPushButton:disabled{", themeColor("btn-cancel-background-disable", "#f4f4f4"),
                            themeColor("btn-cancel-text-disable", "#cccccc"),
                            themeColor("btn-cancel-border-disable", "#e5e5e5"));
    });
}

QString retryButtonSheet()
{
    return builtForSkin("retry", [] {
        return QString("QPushButton{ background-color:%3; color:%6; border-radius:%1px; font-size:%2px}"
                       "QPushButton:hover{ background-color:%4; color:%6; border-radius:%1px; font-size:%2px}"
                       "QPushButton:pressed{ background-color:%5; color:%6; border-radius:%1px; font-size:%2px}")
            .arg(scaled(2), scaled(14), themeColor("btn-retry-background", "#5087e5"),
                 themeColor("btn-retry-background-hover", "#5c9be4"),
                 themeColor("btn-retry-background-down", "#33649d"), themeColor("btn-retry-text", "#ffffff"));
    });
}

QString fileNameFromPath(const QString &path)
{
    const QString trimmed = path.endsWith('/') || path.endsWith('\\') ? path.chopped(1) : path;
    return trimmed.mid(std::max(trimmed.lastIndexOf('/'), trimmed.lastIndexOf('\\')) + 1);
}

QString elidedName(const QString &name)
{
    const QString elided = QFontMetrics(QFont()).elidedText(name, Qt::ElideMiddle, KLiteStyle::px(kNameWidth));
    return elided.isRightToLeft() ? kLeftToRightMark + elided : elided;
}

} // namespace loading
