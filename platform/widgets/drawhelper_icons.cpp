#include "widgets/drawhelper.h"

#include "widgets/litestyle.h"
#include "widgets/missingresources.h"
#include "widgets/resourcetable.h"
#include "widgets/theme.h"

#include <QCache>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QWidget>

namespace KDrawHelper {

namespace {

// The add-in's icons come and go with its resource file; the platform's are built in.
constexpr const char *kIconFolders[] = {":/icons/", ":/icons/platform/"};
constexpr char kColorGroupProperty[] = "iconColorGroup";
constexpr char kIconEntry[] = "icon";
constexpr char kEngineKey[] = "KThemedIcon";
constexpr qreal kDisabledOpacity = 0.4;

/// A drawing, and the token that its `currentColor` stands for (empty: the usual icon colour).
struct Glyph
{
    QString name;
    QString svg;
    QString tint;
    QString part; ///< The id of the element that is drawn alone; empty for the whole drawing.
};

/// Each drawing is unpacked once: a strip of frames takes long. It is kept for as long as its file is there, since the
/// add-in's icons go with its resource file.
QString readDrawing(const QString &name)
{
    struct Drawing
    {
        QString path;
        QString svg;
    };
    static QHash<QString, Drawing> read;
    if (const auto known = read.constFind(name); known != read.cend() && QFile::exists(known->path))
        return known->svg;
    for (const char *folder : kIconFolders) {
        const QString path = folder + name + ".svg";
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            return read.insert(name, {path, QString::fromUtf8(file.readAll())})->svg;
    }
    return {};
}

QString aliasOf(const QString &name)
{
    static QHash<QString, QString> aliases;
    if (!aliases.contains(name)) {
        for (const char *folder : kIconFolders)
            aliases.insert(readResourceTable(folder + QString("aliases.ini")).value({}));
    }
    return aliases.value(name);
}

/// A look-up in the resources costs as much as rendering a small icon, and a pane asks for dozens. A glyph that was
/// found is kept, since the resource files stay registered while their icons are in use; one that was not is looked
/// for again, as its file may come later.
Glyph findGlyph(const QString &name)
{
    static QHash<QString, Glyph> found;
    if (const auto known = found.constFind(name); known != found.cend())
        return *known;
    const QString drawing = name.section('#', 0, 0);
    const QString part = name.section('#', 1);
    Glyph glyph{name, readDrawing(drawing), {}, part};
    if (glyph.svg.isEmpty()) {
        const QStringList alias = aliasOf(drawing).split(' ', Qt::SkipEmptyParts);
        glyph = {name, readDrawing(alias.value(0)), alias.value(1), part};
    }
    if (glyph.svg.isEmpty())
        reportMissingResource("icon", name);
    else
        found.insert(name, glyph);
    return glyph;
}

/// Puts the skin's colours in place of `currentColor` and of every `var(--token)`.
QByteArray recolored(QString svg, const QColor &tint)
{
    static const QRegularExpression variable(R"(var\(--([a-z-]+)\))");
    svg.replace("currentColor", tint.name());
    for (auto match = variable.match(svg); match.hasMatch(); match = variable.match(svg))
        svg.replace(match.captured(), KTheme::instance()->token(match.captured(1)).name());
    return svg.toUtf8();
}

/// Renders glyphs when they are painted, so that they follow the skin.
class ThemedIconEngine : public QIconEngine
{
public:
    ThemedIconEngine(QList<Glyph> glyphs, QString colorGroup)
        : m_glyphs(std::move(glyphs))
        , m_colorGroup(std::move(colorGroup))
    {
    }

    QString key() const override { return kEngineKey; }
    QIconEngine *clone() const override { return new ThemedIconEngine(m_glyphs, m_colorGroup); }

    QString iconName() const override
    {
        QStringList names;
        for (const Glyph &glyph : m_glyphs)
            names.append(glyph.name);
        return names.join(';');
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int wanted = stateIndex(mode);
        const bool fade = mode == QIcon::Disabled && wanted >= m_glyphs.size();
        const Glyph &glyph = m_glyphs.at(fade ? 0 : qMin(wanted, m_glyphs.size() - 1));
        const QColor tint = tintOf(glyph);
        const QString cacheKey =
            QString::asprintf("icon %dx%d %x %d %d ", size.width(), size.height(), tint.rgb(), fade, isDarkSkin())
            + glyph.name;

        QPixmap pixmap;
        if (size.isEmpty() || QPixmapCache::find(cacheKey, &pixmap))
            return pixmap;
        pixmap = render(glyph, tint, size, fade ? kDisabledOpacity : 1);
        QPixmapCache::insert(cacheKey, pixmap);
        return pixmap;
    }

private:
    static int stateIndex(QIcon::Mode mode)
    {
        static const QList<QIcon::Mode> order{QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled};
        return order.indexOf(mode);
    }

    static QPixmap render(const Glyph &glyph, const QColor &tint, const QSize &size, qreal opacity)
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        if (glyph.part.isEmpty()) {
            QSvgRenderer renderer(recolored(glyph.svg, tint));
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            renderer.render(&painter, pixmap.rect());
        } else if (QSvgRenderer *renderer = parsedDrawing(glyph, tint); renderer->elementExists(glyph.part)) {
            renderer->render(&painter, glyph.part, pixmap.rect());
        } else {
            reportMissingResource("icon", glyph.name);
        }
        if (opacity < 1) {
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(pixmap.rect(), QColor::fromRgbF(0, 0, 0, opacity));
        }
        painter.end();
        return pixmap;
    }

    /// A drawing whose parts are drawn one by one, a strip of frames, is parsed once for its colours: parsing it takes
    /// longer than drawing a part.
    static QSvgRenderer *parsedDrawing(const Glyph &glyph, const QColor &tint)
    {
        constexpr int kDrawings = 8;
        static QCache<QString, QSvgRenderer> parsed(kDrawings);
        const QString key = QString::asprintf("%x %d %x", tint.rgb(), isDarkSkin(), qHash(glyph.svg));
        if (QSvgRenderer *known = parsed.object(key))
            return known;
        auto *renderer = new QSvgRenderer(recolored(glyph.svg, tint));
        parsed.insert(key, renderer);
        return renderer;
    }

    QColor tintOf(const Glyph &glyph) const
    {
        const KTheme *theme = KTheme::instance();
        const QColor tint = glyph.tint.isEmpty() ? theme->color(m_colorGroup, kIconEntry) : theme->token(glyph.tint);
        return tint.isValid() ? tint : theme->token(kIconEntry);
    }

    QList<Glyph> m_glyphs;
    QString m_colorGroup;
};

QIcon makeIcon(const QString &names, const QString &colorGroup)
{
    QList<Glyph> glyphs;
    for (const QString &name : names.split(';', Qt::SkipEmptyParts)) {
        const Glyph glyph = findGlyph(name);
        if (glyph.svg.isEmpty())
            break;
        glyphs.append(glyph);
    }
    return glyphs.isEmpty() ? QIcon() : QIcon(new ThemedIconEngine(glyphs, colorGroup));
}

} // namespace

QIcon loadIcon(const QString &names)
{
    return makeIcon(names, {});
}

QIcon loadIcon(const QString &names, const QWidget *widget)
{
    while (widget && !widget->property(kColorGroupProperty).isValid())
        widget = widget->parentWidget();
    return makeIcon(names, widget ? widget->property(kColorGroupProperty).toString() : QString());
}

QIcon loadIcon(const QFileInfo &file)
{
    return loadFileIconByType(file.suffix());
}

QIcon loadFileIconByType(const QString &type)
{
    static const QHash<QString, QString> kinds = readResourceTable(":/icons/platform/aliases.ini").value("file types");
    for (auto kind = kinds.begin(); kind != kinds.end(); ++kind) {
        if (kind.value().split(' ').contains(type, Qt::CaseInsensitive))
            return loadIcon(kind.key());
    }
    return loadIcon("file");
}

QPixmap loadPixmap(const QString &name, int width, int height)
{
    return loadIcon(name).pixmap(KLiteStyle::dpiScaledSize(width, height));
}

void bindIconStyleColor(QIcon &icon, const QString &themeClass)
{
    if (!icon.name().isEmpty())
        icon = makeIcon(icon.name(), themeClass);
}

void regIconColorGroup(QWidget *widget, const QString &themeClass)
{
    widget->setProperty(kColorGroupProperty, themeClass);
}

} // namespace KDrawHelper
