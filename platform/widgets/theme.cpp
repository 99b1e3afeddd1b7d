/*
 * Answers lookups of colours and texts from a table that is read once, and switches the
 * application between two palettes. A colour is sought in the class and then in those it inherits
 * from; the entry found names a token, whose value depends on the current skin. Results are cached
 * inside const methods without a lock, so calls must stay on one thread. A change of skin drops
 * the cached colours and palette before anything asks for new ones.
 */
#include "widgets/theme.h"

#include "widgets/missingresources.h"
#include "widgets/resourcetable.h"

#include <QApplication>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr char kTokens[] = "tokens";
constexpr char kInherits[] = "inherits";
// Bounds the walk through inherited classes, so that classes which inherit each other in a circle
// do not loop for ever.
constexpr int kMaxLineage = 8;
constexpr qreal kDisabledOpacity = 0.4;

QColor faded(QColor color, qreal opacity)
{
    // The opacity multiplies the alpha that the colour already has; an invalid colour stays
    // invalid, so callers can still tell that it is missing.
    if (color.isValid())
        color.setAlphaF(color.alphaF() * opacity);
    return color;
}

/// The entries that can answer for `property`, best first.
QStringList candidatesFor(const QString &property)
{
    // Drops the last part of the name: "text-down" gives "text", and so the candidates
    // "text-down", "text-hover" and "text".
    const QString plain = property.section('-', 0, -2);
    if (property.endsWith("-down"))
        return {property, plain + "-hover", plain};
    if (property.endsWith("-hover") || property.endsWith("-disable"))
        return {property, plain};
    return {property};
}

} // namespace

KTheme::KTheme()
    : m_sections(readResourceTable(":/theme/theme.ini"))
{
}

KTheme *KTheme::instance()
{
    static KTheme theme;
    return &theme;
}

void KTheme::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    // Both caches must go before palette() is called below, or it would return the old skin's
    // colours. The cached entries stay, since their text is the same in either skin.
    m_colors.clear();
    m_palette.reset();
    QApplication::setPalette(palette());
    QToolTip::setPalette(palette());

    // A widget may delete others while it handles the event.
    const QWidgetList all = QApplication::allWidgets();
    for (const QPointer<QWidget> &widget : QList<QPointer<QWidget>>(all.begin(), all.end())) {
        if (!widget)
            continue;
        widget->update();
        QEvent event(SkinChangeEvent);
        QApplication::sendEvent(widget, &event);
    }
    emit changed();
}

QColor KTheme::token(const QString &name) const
{
    const QStringList values = m_sections.value(kTokens).value(name).split(' ', Qt::SkipEmptyParts);
    if (values.isEmpty())
        return {};
    // The first value is for light and the last for dark, so a token with a single value serves
    // both.
    return {m_dark ? values.last() : values.first()};
}

QPalette KTheme::palette() const
{
    if (m_palette)
        return *m_palette;
    static constexpr std::pair<QPalette::ColorRole, const char *> kRoles[] = {
        {QPalette::WindowText, "text"},       {QPalette::Text, "text"},
        {QPalette::ButtonText, "text"},       {QPalette::ToolTipText, "text"},
        {QPalette::Base, "surface"},          {QPalette::AlternateBase, "window"},
        {QPalette::ToolTipBase, "surface"},   {QPalette::PlaceholderText, "text-faint"},
        {QPalette::Highlight, "accent-fill"}, {QPalette::HighlightedText, "on-accent"},
        {QPalette::Link, "accent"},           {QPalette::LinkVisited, "accent"},
    };
    QPalette palette(token("surface"), token("window"));
    for (const auto &[role, name] : kRoles)
        palette.setColor(role, token(name));
    // Comes after the loop, because setting a role without a group sets it for every group and
    // would undo the faded text.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, faded(token("text"), kDisabledOpacity));
    m_palette = palette;
    return palette;
}

bool KTheme::hasClass(const QString &themeClass) const
{
    return m_sections.contains(themeClass);
}

QList<KTheme::Section> KTheme::lineage(const QString &themeClass) const
{
    QList<Section> sections;
    // Goes from the class itself towards its ancestors, and ends at a name that has no section.
    for (QString name = themeClass; hasClass(name) && sections.size() < kMaxLineage;
         name = sections.last().value(kInherits))
        sections.append(m_sections.value(name));
    return sections;
}

std::optional<QString> KTheme::entry(const QString &themeClass, const QString &property) const
{
    const EntryKey key(themeClass, property);
    if (const auto known = m_entries.constFind(key); known != m_entries.cend())
        return *known;
    std::optional<QString> found;
    for (const Section &section : lineage(themeClass)) {
        if (section.contains(property)) {
            found = section.value(property);
            break;
        }
    }
    // A miss is stored too, as an empty optional, so the classes are not walked again for it.
    m_entries.insert(key, found);
    return found;
}

QColor KTheme::color(const QString &themeClass, const QString &property) const
{
    // Panes ask for many colours at each change of what they show; the table only changes with the skin.
    const EntryKey key(themeClass, property);
    if (const auto known = m_colors.constFind(key); known != m_colors.cend())
        return *known;
    const QColor found = lookUpColor(themeClass, property);
    m_colors.insert(key, found);
    return found;
}

QColor KTheme::lookUpColor(const QString &themeClass, const QString &property) const
{
    const QStringList candidates = candidatesFor(property);
    // Classes are the outer loop, so a nearer class wins even with a less exact entry: for
    // "text-hover", its own "text" comes before an inherited "text-hover".
    for (const Section &section : lineage(themeClass)) {
        for (const QString &key : candidates) {
            if (!section.contains(key))
                continue;
            const QColor color = parseColor(section.value(key));
            // Only a disabled colour borrowed from the plain entry is faded; an entry written for
            // the disabled state is used as it stands.
            return key != property && property.endsWith("-disable") ? faded(color, kDisabledOpacity) : color;
        }
    }
    return {};
}

QColor KTheme::parseColor(const QString &value) const
{
    const QString name = value.section(' ', 0, 0);
    const QColor color = token(name);
    if (!color.isValid())
        reportMissingResource("theme token", name);
    // A percentage at the end scales the alpha: "accent 12%" gives the token "accent" at 0.12 of
    // its opacity.
    return value.endsWith('%') ? faded(color, value.section(' ', -1).chopped(1).toInt() / 100.0) : color;
}
