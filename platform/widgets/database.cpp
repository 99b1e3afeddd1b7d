#include "widgets/database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sqlite3.h>

namespace zullite {

namespace {

void unicodeLower(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    if (!text)
        return sqlite3_result_null(context);
    const QByteArray lower = QString::fromUtf8(text).toLower().toUtf8();
    sqlite3_result_text(context, lower.constData(), lower.size(), SQLITE_TRANSIENT);
}

/// SQLite's own lower() leaves everything but ASCII as it is, and paths hold other letters too.
bool replaceLower(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    return sqlite3_create_function(connection, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, unicodeLower,
                                   nullptr, nullptr)
           == SQLITE_OK;
}

} // namespace

QString KDBQuery::getStringFieldFast(int column) const
{
    return m_values.value(column).toString();
}

qint64 KDBQuery::getInt64Field(const QString &column, qint64 fallback) const
{
    const QVariant value = m_values.value(m_names.indexOf(column));
    return value.isNull() ? fallback : value.toLongLong();
}

KDB::KDB() = default;

KDB::~KDB()
{
    close();
}

bool KDB::open(const QString &path, bool readOnly)
{
    close();
    m_database = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase("QSQLITE", QUuid::createUuid().toString()));
    m_database->setDatabaseName(path);
    if (readOnly)
        m_database->setConnectOptions("QSQLITE_OPEN_READONLY");
    if (m_database->open() && replaceLower(*m_database))
        return true;
    close();
    return false;
}

void KDB::close()
{
    if (!m_database)
        return;
    const QString connection = m_database->connectionName();
    m_database.reset();
    QSqlDatabase::removeDatabase(connection);
}

bool KDB::beginTransaction()
{
    return m_database && m_database->transaction();
}

bool KDB::endTransaction()
{
    return m_database && m_database->commit();
}

bool KDB::execQuery(const QString &sql, const QVariantList &parameters, KDBQuery *result)
{
    if (result)
        *result = {};
    if (!m_database)
        return false;

    QSqlQuery query(*m_database);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &parameter : parameters)
        query.addBindValue(parameter);
    if (!query.exec())
        return false;

    if (result && query.next()) {
        const QSqlRecord row = query.record();
        for (int column = 0; column < row.count(); ++column) {
            result->m_names.append(row.fieldName(column));
            result->m_values.append(row.value(column));
        }
    }
    return true;
}

} // namespace zullite
