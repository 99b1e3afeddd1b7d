#pragma once

#include "widgets/drawhelper.h"

#include <QVariant>
#include <QWidget>

namespace KLiteUi {

/// The dynamic property that holds a control's stable automation name.
inline constexpr char Prop_QtSpyName[] = "qtspyName";

void setSpyName(QObject *object, const QString &name);

} // namespace KLiteUi

/// What the kit's widgets share: a theme class, and look-ups that try it first and then the names of the widget's
/// own class and its bases.
class KLiteThemeClient
{
public:
    virtual ~KLiteThemeClient() = default;

    /// Sets the property KDrawHelper::ObjectThemeClassName; setting that directly does the same.
    void applyThemeClass(const QString &themeClass);
    void setThemeClassName(const QString &themeClass) { applyThemeClass(themeClass); }
    QString getThemeClassName() const { return themeClassName(); }

protected:
    explicit KLiteThemeClient(QWidget *widget);

    /// The property's value, or else the name of the widget's class.
    virtual QString themeClassName() const;
    /// Runs when the theme class or the skin has changed, and before the first show.
    virtual void themeChanged() {}

    QColor themeColor(const QString &property, KDrawHelper::DrawState state = KDrawHelper::DrawState::Normal) const;
    /// A length, scaled to the screen; 0 when the theme has none.
    int themeLength(const QString &property) const;
    void drawThemedBackground(QPainter &painter, const QRect &rect, KDrawHelper::DrawState state) const;

    void handleThemeEvent(const QEvent *event);

private:
    QStringList themeClasses() const;
    void applyThemeFont();

    QWidget *m_widget;
    QFont m_themeFont;
    QString m_namedClass; ///< the property's value, which comes with every change of it
};

/// A Qt widget class with a theme class.
template <typename Base>
class KLiteThemed : public Base, public KLiteThemeClient
{
public:
    explicit KLiteThemed(QWidget *parent)
        : Base(parent)
        , KLiteThemeClient(this)
    {
    }

protected:
    bool event(QEvent *event) override
    {
        handleThemeEvent(event);
        return Base::event(event);
    }
};

/// A container that paints the "background" and "border" of its theme class, if that has any.
class KLiteWidget : public KLiteThemed<QWidget>
{
    Q_OBJECT

public:
    explicit KLiteWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// A line of one pixel between two groups of controls.
class KSeparatorLine : public KLiteWidget
{
    Q_OBJECT

public:
    explicit KSeparatorLine(Qt::Orientation orientation, QWidget *parent = nullptr);
};

/// A widget that builds its content just before it is first shown.
template <typename Base>
class KLiteUiDelayInit : public Base
{
public:
    using Base::Base;

    void setVisible(bool visible) override
    {
        if (visible && !m_initialized) {
            m_initialized = true;
            this->setProperty(kInitializing, true);
            initUi();
            this->setProperty(kInitializing, false);
        }
        Base::setVisible(visible);
    }

protected:
    virtual void initUi() {}

private:
    static constexpr char kInitializing[] = "_initializing_";

    bool m_initialized = false;
};
