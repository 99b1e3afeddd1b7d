#include "controls/pathrow.h"

#include "controls/globalresource.h"
#include "runtime/cloudpath.h"
#include "runtime/switches.h"
#include "widgets/litestyle.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QtMath>

namespace knubodlg {

namespace {

constexpr char kEllipsis[] = "...";

QStringList splitPath(const QString &path)
{
    QStringList names = nxl::cloudpath::split(path);
    const bool startsWithDrive = !names.isEmpty() && names.first().size() == 2 && names.first().endsWith(':');
    if (startsWithDrive && !nxl::kcmc::support("TabPathShowSystemPath"))
        names.first() = QString("%1%2").arg(names.first().left(1), helper::KNuboGlobalResource::translate("disk"));
    return names;
}

/// Lays the names out one after the other. Its steps pass on the width that is left on the line.
class PathPlanner
{
public:
    PathPlanner(QStringList names, const QFont &font, int lineWidth, bool fillFromLeft)
        : m_names(std::move(names))
        , m_metrics(font)
        , m_lineWidth(lineWidth)
        , m_fillFromLeft(fillFromLeft)
    {
    }

    PathRow plan()
    {
        if (m_names.isEmpty())
            return {};
        const bool showAll = fitsInTwoLines();
        int remaining = addFirstSegment(!showAll);
        if (m_names.size() == 1)
            return m_row;

        addArrow();
        if (showAll)
            remaining = showAllSegments(remaining);
        else if (m_fillFromLeft && !isShort())
            remaining = showLeadingSegments(remaining);
        else
            showEllipsisMiddle();
        addLastSegment(remaining);
        return m_row;
    }

private:
    /// Rounded up, as the labels measure themselves. Each text is shaped once, as the plan asks about the same names
    /// several times.
    int widthOf(const QString &text) const
    {
        if (const auto known = m_widths.constFind(text); known != m_widths.cend())
            return *known;
        return *m_widths.insert(text, qCeil(m_metrics.horizontalAdvance(text)));
    }
    QStringList middleNames() const { return m_names.mid(1, m_names.size() - 2); }
    void addArrow() { m_row.pieces.append(QString()); }

    void addText(const QString &text)
    {
        if (!text.isEmpty())
            m_row.pieces.append(text);
    }

    int totalWidth() const
    {
        int total = 0;
        for (const QString &name : m_names)
            total += widthOf(name);
        return total;
    }

    bool fitsInTwoLines() const
    {
        return widthOf(m_names.first()) <= m_lineWidth
               && m_separatorWidth * (m_names.size() - 1) + totalWidth() < 2 * m_lineWidth;
    }

    bool isShort() const
    {
        return m_names.size() < 3
               || totalWidth() < widthOf(m_names.first()) + widthOf(m_names.last()) + 2 * m_separatorWidth;
    }

    int addFirstSegment(bool reserveEllipsis)
    {
        const bool ellipsisFollows = reserveEllipsis && m_names.size() > 2 && !m_fillFromLeft;
        const int reserve = ellipsisFollows ? widthOf(kEllipsis) + 2 * m_separatorWidth : m_separatorWidth;
        const int available = m_lineWidth - KLiteStyle::px(PathRow::kSpacing) - reserve;
        const QString shown = elideSegment(m_names.first(), Qt::ElideMiddle, available);
        addText(shown);
        return available - widthOf(shown);
    }

    /// Only a name that is wider than a whole line is shortened.
    QString elideSegment(const QString &name, Qt::TextElideMode mode, int width) const
    {
        return widthOf(name) <= m_lineWidth ? name : m_metrics.elidedText(name, mode, width - 1);
    }

    int addSegment(const QString &name, int remaining)
    {
        QString rest = name;
        if (widthOf(name) > remaining) {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
            int length = 0;
            while (characters.toNextBoundary() > 0 && widthOf(name.left(characters.position())) <= remaining)
                length = characters.position();
            addText(name.left(length));
            rest = elideSegment(name.mid(length), Qt::ElideRight, m_lineWidth);
            remaining = m_lineWidth;
            m_wrapped = true;
        }
        addText(rest);
        return remaining - m_separatorWidth - widthOf(rest);
    }

    /// The width that the pieces so far leave on the second line; 0 while they are on another one.
    int roomOnSecondLine() const
    {
        int line = 1;
        int x = 0;
        for (const QString &piece : m_row.pieces) {
            const int width = piece.isEmpty() ? KLiteStyle::px(PathRow::kArrowWidth) : widthOf(piece);
            if (x > 0 && x + width > m_lineWidth) {
                ++line;
                x = 0;
            }
            x += width + KLiteStyle::px(PathRow::kSpacing);
        }
        return line == 2 ? m_lineWidth - x : 0;
    }

    /// Shortened rather than continued on a third line, if anything of it can be shown that way.
    void addLastSegment(int remaining)
    {
        const QString &name = m_names.last();
        const int room = roomOnSecondLine();
        const QString shown = widthOf(name) <= room ? name : m_metrics.elidedText(name, Qt::ElideRight, room - 1);
        if (room > 0 && shown.size() > 1) {
            m_row.elided |= shown != name;
            addText(shown);
        } else {
            addSegment(name, remaining);
        }
    }

    int showAllSegments(int remaining)
    {
        for (const QString &name : middleNames()) {
            remaining = addSegment(name, remaining);
            addArrow();
        }
        return remaining;
    }

    void showEllipsisMiddle()
    {
        if (m_names.size() < 3)
            return;
        m_row.elided = true;
        addText(kEllipsis);
        addArrow();
    }

    /// The result only decides whether the last name is split.
    int showLeadingSegments(int remaining)
    {
        const int lastWidth = widthOf(m_names.last());
        const int ellipsisRoom = m_separatorWidth + widthOf(kEllipsis);
        for (const QString &name : middleNames()) {
            const int room = remaining + (m_wrapped ? 0 : m_lineWidth);
            if (widthOf(name) + m_separatorWidth + ellipsisRoom + lastWidth > room) {
                showEllipsisMiddle();
                const int left = remaining - ellipsisRoom;
                return m_wrapped ? lastWidth : left >= 0 ? left : m_lineWidth - left;
            }
            remaining = addSegment(name, remaining);
            addArrow();
        }
        return lastWidth;
    }

    const QStringList m_names;
    const QFontMetricsF m_metrics;
    const int m_lineWidth;
    const bool m_fillFromLeft;
    const int m_separatorWidth = KLiteStyle::px(PathRow::kArrowWidth) + 2 * KLiteStyle::px(PathRow::kSpacing);
    bool m_wrapped = false;
    PathRow m_row;
    mutable QHash<QString, int> m_widths;
};

} // namespace

PathRow planPathRow(const QString &path, const QFont &font, int lineWidth, bool fillFromLeft)
{
    return PathPlanner(splitPath(path), font, lineWidth, fillFromLeft).plan();
}

} // namespace knubodlg
