#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>

class QSqlDatabase;

namespace zullite {

/// The first row that a query found. It is a copy, and may outlive its database.
class KDBQuery
{
public:
    /// True when the query found no row.
    bool eof() const { return m_values.isEmpty(); }

    /// The column at this position, counted from 0; empty when there is none.
    QString getStringFieldFast(int column) const;

    /// The column of this name; `fallback` when it is missing or null.
    qint64 getInt64Field(const QString &column, qint64 fallback = 0) const;

private:
    friend class KDB;

    QStringList m_names;
    QVariantList m_values;
};

/// A connection to an SQLite file, for use on one thread. Its SQL function lower() knows all of Unicode, and gives
/// what QString::toLower gives.
class KDB
{
public:
    KDB();
    ~KDB();

    /// Opening for writing creates a missing file; opening to read fails on it.
    bool open(const QString &path, bool readOnly);
    void close();

    bool beginTransaction();
    bool endTransaction();

    /// Runs one statement, with `parameters` bound to its question marks, and answers whether it ran.
    bool execQuery(const QString &sql, const QVariantList &parameters = {}, KDBQuery *result = nullptr);

private:
    std::unique_ptr<QSqlDatabase> m_database;
};

} // namespace zullite
