#include "shell/homerows.h"

#include "shell/looks.h"
#include "shell/startpage.h"

namespace {

constexpr int kRowHeight = 40;

} // namespace

QString textShape(QString text)
{
    for (QChar &character : text) {
        if (character.isDigit())
            character = QChar(character.unicode() - character.digitValue());
    }
    return text;
}

KZephHomeRows::KZephHomeRows(QObject *parent)
    : QAbstractTableModel(parent)
    , m_titles{KZephStartPage::tr("Name"), KZephStartPage::tr("Location"), KZephStartPage::tr("Modified"),
               KZephStartPage::tr("Size")}
{
}

QVector<KZephHomeRow> KZephHomeRows::setRows(const QVector<KZephHomeRow> &rows)
{
    beginResetModel();
    QVector<KZephHomeRow> before = std::exchange(m_rows, rows);
    // The skin may have changed since.
    m_icons.clear();
    endResetModel();
    return before;
}

void KZephHomeRows::rewriteRows(const QVector<KZephHomeRow> &rows, const QList<int> &changed)
{
    m_rows = rows;
    for (const int row : changed)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void KZephHomeRows::changeRows(const QList<int> &positions, const QVector<KZephHomeRow> &contents)
{
    for (int at = 0; at < positions.size(); ++at) {
        m_rows[positions[at]] = contents[at];
        emit dataChanged(index(positions[at], 0), index(positions[at], ColumnCount - 1));
    }
}

int KZephHomeRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int KZephHomeRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KZephHomeRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const KZephHomeRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return row.name;
        case FolderColumn:
            return row.folder;
        case ModifiedColumn:
            return row.date;
        case SizeColumn:
            return row.size;
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (index.column() != NameColumn)
            return {};
        if (auto icon = m_icons.constFind(row.pageType); icon != m_icons.cend())
            return *icon;
        return *m_icons.insert(row.pageType, looks::pageIcon(row.pageType));
    case Qt::SizeHintRole:
        return index.column() == NameColumn ? QSize(0, kRowHeight) : QVariant();
    default:
        return {};
    }
}

QVariant KZephHomeRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return {};
}
