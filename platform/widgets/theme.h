#pragma once

#include <QColor>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPalette>

#include <optional>

/// Where the host keeps, in its common settings, the skin that the user chose and the one that it shows now: a run
/// may show another. The sync process's windows follow the one shown.
inline constexpr char kChosenDarkSkinKey[] = "skin/dark";
inline constexpr char kShownDarkSkinKey[] = "skin/shown";

/// The entries of resources/theme/theme.ini, and which of its two palettes is in use. Widgets read it through
/// KDrawHelper. User-interface thread only.
class KTheme : public QObject
{
    Q_OBJECT

public:
    /// What every widget receives when the skin changes.
    static constexpr auto SkinChangeEvent = static_cast<QEvent::Type>(32778);

    static KTheme *instance();

    bool isDark() const { return m_dark; }
    /// Switches the application's palette, tells every widget, and emits changed().
    void setDark(bool dark);

    /// A token such as "accent" in the current palette; invalid when there is none.
    QColor token(const QString &name) const;
    QPalette palette() const;

    bool hasClass(const QString &themeClass) const;
    /// The entry's text, from the class or from one that it inherits.
    std::optional<QString> entry(const QString &themeClass, const QString &property) const;
    /// A colour entry. One for a state ("text-hover") falls back to the nearest state that the class has.
    QColor color(const QString &themeClass, const QString &property) const;

signals:
    void changed();

private:
    using Section = QHash<QString, QString>;
    using EntryKey = QPair<QString, QString>; ///< a class and one of its properties

    KTheme();
    QList<Section> lineage(const QString &themeClass) const;
    QColor lookUpColor(const QString &themeClass, const QString &property) const;
    QColor parseColor(const QString &value) const;

    QHash<QString, Section> m_sections;
    bool m_dark = false;
    // Widgets ask for the same few entries whenever they are made, polished or painted.
    mutable QHash<EntryKey, std::optional<QString>> m_entries;
    mutable QHash<EntryKey, QColor> m_colors; ///< by class and property, in the current skin
    mutable std::optional<QPalette> m_palette;
};
