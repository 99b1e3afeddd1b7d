#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QThreadPool>
#include <QVector>

#include <memory>
#include <tuple>

/// What one row of the Home list shows, written once for its entry.
struct KZephHomeRow
{
    QString name;
    QString folder;
    QString date;
    QString size;
    int pageType = 0; ///< which icon the name has

    bool operator==(const KZephHomeRow &) const = default;
};

/// Frees what a listing leaves behind on a thread of the pool: freeing the entries and rows of 50,000 documents takes
/// tens of milliseconds. What is shared with values in use stays with them, since Qt counts its references atomically.
template <typename... Values>
void freeElsewhere(Values &&...values)
{
    auto held = std::make_shared<std::tuple<std::decay_t<Values>...>>(std::forward<Values>(values)...);
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

/// What sets the widths of texts apart: the text with every digit as the zero of its script.
QString textShape(QString text);

/// The rows of the Home list. A new listing is swapped in whole, however long, and a change rewrites its rows alone:
/// the view asks only the rows that it shows for their texts.
class KZephHomeRows : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, FolderColumn, ModifiedColumn, SizeColumn, ColumnCount };

    explicit KZephHomeRows(QObject *parent = nullptr);

    const QVector<KZephHomeRow> &rows() const { return m_rows; }
    /// Other rows, of other documents. Answers the rows before.
    QVector<KZephHomeRow> setRows(const QVector<KZephHomeRow> &rows);
    /// The rows of the same documents, of which those at `changed` show something else.
    void rewriteRows(const QVector<KZephHomeRow> &rows, const QList<int> &changed);
    /// Puts `contents` in place of the rows at `positions`.
    void changeRows(const QList<int> &positions, const QVector<KZephHomeRow> &contents);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<KZephHomeRow> m_rows;
    QStringList m_titles;
    mutable QHash<int, QIcon> m_icons; ///< by page type, made when a row first shows one
};
