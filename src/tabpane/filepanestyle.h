#pragma once

#include <QColor>
#include <QFont>
#include <QHash>

#include <functional>

class KEasyFlatButton;
class KLiteClickableLabel;
class KLiteLabel;
class QBoxLayout;
class QLabel;
class QWidget;

namespace knubodlg {

class KLiteButtonEx;

/// The file pane's colours and fonts, and the small widgets that its rows are made of. What it has made follows the
/// skin, and has to live as long as it does. Lengths are logical pixels.
class FilePaneStyle
{
public:
    /// The height of one line of a row.
    static constexpr int kLineHeight = 22;
    /// The width between the pane's margins.
    static constexpr int kRowWidth = 324;

    /// The keys of a link's colours: at rest, under the pointer and pressed.
    struct LinkColors
    {
        const char *normal;
        const char *hover;
        const char *pressed;
    };
    static constexpr LinkColors kLink{"click_label_normal", "click_label_hover", "click_label_click"};

    FilePaneStyle();

    /// Reads the theme again, and gives every widget its new colours.
    void reload();
    /// Runs `apply` now and after each reload.
    void followSkin(const std::function<void()> &apply);

    QColor color(const char *key) const { return m_colors.value(key); }
    QFont titleFont() const { return m_titleFont; }
    QFont valueFont() const { return m_valueFont; }

    void setTextColor(QWidget *widget, const char *key);
    void setFill(QWidget *widget, const char *key);

    /// The small line above a value.
    KLiteLabel *makeTitle(const QString &text, QWidget *parent);
    KLiteLabel *makeValue(QWidget *parent);
    /// As wide as its text.
    KLiteClickableLabel *makeLink(const QString &text, QWidget *parent, const LinkColors &colors = kLink);
    QLabel *makeIcon(const QString &name, const QSize &size, const QMargins &margins, QWidget *parent);
    QWidget *makeSeparator(Qt::Orientation orientation, QWidget *parent);
    /// A filled button, at least `width` wide.
    KEasyFlatButton *makeButton(const QString &text, int width, QWidget *parent);
    /// A link with an icon before it, at least `width` wide.
    static KLiteButtonEx *makeIconLink(const QString &icons, const QString &text, int width, QWidget *parent);

    /// A box layout with these margins and no spacing.
    static QBoxLayout *makeBox(Qt::Orientation orientation, QWidget *parent = nullptr, const QMargins &margins = {});
    /// The widget gets what its neighbours leave, and never makes the pane wider.
    static void takeRemainingWidth(QWidget *widget);
    /// Gives the button its text, and the room for it.
    static void setButtonText(KEasyFlatButton *button, const QString &text, int width);

private:
    void initStyle();
    void setClickableLabelColors(KLiteClickableLabel *label, const LinkColors &colors) const;

    QString m_themeClass;
    QFont m_titleFont;
    QFont m_valueFont;
    QHash<QByteArray, QColor> m_colors;
    QList<std::function<void()>> m_appliers;
};

} // namespace knubodlg
