#include "widgets/litewidget.h"

#include "widgets/litestyle.h"
#include "widgets/missingresources.h"
#include "widgets/theme.h"

#include <QPainter>

using namespace KDrawHelper;

void KLiteUi::setSpyName(QObject *object, const QString &name)
{
    object->setProperty(Prop_QtSpyName, name);
}

KLiteThemeClient::KLiteThemeClient(QWidget *widget)
    : m_widget(widget)
{
}

void KLiteThemeClient::applyThemeClass(const QString &themeClass)
{
    m_widget->setProperty(ObjectThemeClassName, themeClass);
}

QString KLiteThemeClient::themeClassName() const
{
    const QString name = m_widget->property(ObjectThemeClassName).toString();
    return name.isEmpty() ? m_widget->metaObject()->className() : name;
}

QStringList KLiteThemeClient::themeClasses() const
{
    QStringList classes{themeClassName()};
    for (const QMetaObject *meta = m_widget->metaObject(); meta != &QWidget::staticMetaObject;
         meta = meta->superClass())
        classes.append(meta->className());
    return classes;
}

QColor KLiteThemeClient::themeColor(const QString &property, DrawState state) const
{
    for (const QString &themeClass : themeClasses()) {
        if (const QColor color = KTheme::instance()->color(themeClass, attachPropState(property, state));
            color.isValid())
            return color;
    }
    return {};
}

int KLiteThemeClient::themeLength(const QString &property) const
{
    for (const QString &themeClass : themeClasses()) {
        if (const auto value = KTheme::instance()->entry(themeClass, property))
            return KLiteStyle::px(value->toInt());
    }
    return 0;
}

void KLiteThemeClient::drawThemedBackground(QPainter &painter, const QRect &rect, DrawState state) const
{
    drawPanel(&painter, rect, themeColor(Prop_Background, state), themeColor(Prop_Border, state),
              {AllCorners, qreal(themeLength(Prop_BorderRadius))});
}

void KLiteThemeClient::handleThemeEvent(const QEvent *event)
{
    const bool classChanged =
        event->type() == QEvent::DynamicPropertyChange
        && static_cast<const QDynamicPropertyChangeEvent *>(event)->propertyName() == ObjectThemeClassName;
    if (!classChanged && event->type() != QEvent::Polish && event->type() != KTheme::SkinChangeEvent)
        return;

    const QString named = m_widget->property(ObjectThemeClassName).toString();
    if (classChanged && !named.isEmpty() && !hasThemeClass(named))
        reportMissingResource("theme class", named);
    applyThemeFont();
    themeChanged();
    m_widget->updateGeometry();
    m_widget->update();
}

void KLiteThemeClient::applyThemeFont()
{
    const bool hasOwnFont = m_widget->testAttribute(Qt::WA_SetFont) && m_widget->font() != m_themeFont;
    if (hasOwnFont)
        return;
    for (const QString &themeClass : themeClasses()) {
        if (KTheme::instance()->entry(themeClass, Prop_Font)) {
            m_widget->setFont(getFontFromTheme(themeClass, Prop_Font));
            m_themeFont = m_widget->font();
            return;
        }
    }
}

KLiteWidget::KLiteWidget(QWidget *parent)
    : KLiteThemed(parent)
{
}

void KLiteWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawThemedBackground(painter, rect(), DrawState::Normal);
}

KSeparatorLine::KSeparatorLine(Qt::Orientation orientation, QWidget *parent)
    : KLiteWidget(parent)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(KLiteStyle::px(1));
    else
        setFixedWidth(KLiteStyle::px(1));
}
