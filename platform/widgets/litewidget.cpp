/*
 * Finds the colours, lengths and fonts of the kit's widgets in the theme. A look-up walks the
 * names from themeClasses() and takes the first that has an entry. handleThemeEvent() reacts to a
 * new theme class, the polish and a new skin: it sets the font, runs themeChanged() and asks for
 * layout and painting. Colours and lengths are looked up at each call, so nothing has to refresh
 * them.
 */
#include "widgets/litewidget.h"

#include "widgets/litestyle.h"
#include "widgets/missingresources.h"
#include "widgets/theme.h"

#include <QHash>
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
    // Qt answers with a DynamicPropertyChange event, and handleThemeEvent() then stores the name.
    m_widget->setProperty(ObjectThemeClassName, themeClass);
}

QString KLiteThemeClient::themeClassName() const
{
    return m_namedClass.isEmpty() ? m_widget->metaObject()->className() : m_namedClass;
}

QStringList KLiteThemeClient::themeClasses() const
{
    // Asked for at each paint of each widget; the names of a class and its bases never change.
    static QHash<const QMetaObject *, QStringList> classNames;
    const QMetaObject *own = m_widget->metaObject();
    auto names = classNames.find(own);
    if (names == classNames.end()) {
        names = classNames.insert(own, {});
        // The walk stops before QWidget: a KSeparatorLine gives "KSeparatorLine" and
        // "KLiteWidget".
        for (const QMetaObject *meta = own; meta != &QWidget::staticMetaObject; meta = meta->superClass())
            names->append(meta->className());
    }
    return QStringList{themeClassName()} + *names;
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
        // The test is for an entry, not for its value, so a length of 0 in a derived class hides
        // one of its base.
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
    // KLiteThemed::event() passes every event of the widget through here, so the others leave
    // early.
    if (!classChanged && event->type() != QEvent::Polish && event->type() != KTheme::SkinChangeEvent)
        return;

    // The name has to be stored before applyThemeFont(), whose look-ups read it.
    if (classChanged)
        m_namedClass = m_widget->property(ObjectThemeClassName).toString();
    if (classChanged && !m_namedClass.isEmpty() && !hasThemeClass(m_namedClass))
        reportMissingResource("theme class", m_namedClass);
    applyThemeFont();
    themeChanged();
    m_widget->updateGeometry();
    m_widget->update();
}

void KLiteThemeClient::applyThemeFont()
{
    // A font that was set and is not the one from the theme was chosen by other code, and stays.
    const bool hasOwnFont = m_widget->testAttribute(Qt::WA_SetFont) && m_widget->font() != m_themeFont;
    if (hasOwnFont)
        return;
    for (const QString &themeClass : themeClasses()) {
        if (KTheme::instance()->entry(themeClass, Prop_Font)) {
            m_widget->setFont(getFontFromTheme(themeClass, Prop_Font));
            // Read back from the widget, because setFont() fills unset attributes from the
            // inherited font, and the comparison above needs that result.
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
    // Only the thickness is fixed; the length is left to the layout. px() truncates, so a factor
    // of 1.75 still gives 1 pixel.
    if (orientation == Qt::Horizontal)
        setFixedHeight(KLiteStyle::px(1));
    else
        setFixedWidth(KLiteStyle::px(1));
}
