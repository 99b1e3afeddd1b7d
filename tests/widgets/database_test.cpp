/*
 * Writes a database file under the test home through KDB, reopens it read-only, and checks which
 * rows, defaults and refusals come back.
 */
#include "support/testing.h"

#include "widgets/database.h"

#include <QFile>

TEST(Database, FindsPathsInAnyAlphabetByBoundValues)
{
    const QString file = test::homePath("files.db");
    const QString path = "/Ärger/ПЛАН'; --.docx";
    zullite::KDB database;
    ASSERT_TRUE(database.open(file, false));
    ASSERT_TRUE(database.execQuery("CREATE TABLE files (path TEXT, size INTEGER, time INTEGER)"));
    // The NULL path makes the search pass a row without text, and 1LL << 40 would not survive
    // being cut to 32 bits.
    ASSERT_TRUE(database.execQuery("INSERT INTO files VALUES (NULL, 0, 0), (?, ?, NULL)", {path, 1LL << 40}));

    ASSERT_TRUE(database.open(file, true));
    zullite::KDBQuery row;
    EXPECT_TRUE(database.beginTransaction());
    // Qt lowers the bound value, so SQL's lower() has to fold Ä and ПЛАН the same way.
    ASSERT_TRUE(database.execQuery("SELECT * FROM files WHERE lower(path) = ?", {path.toLower()}, &row));
    EXPECT_TRUE(database.endTransaction());

    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.getStringFieldFast(0), path);
    EXPECT_EQ(row.getStringFieldFast(9), "");
    EXPECT_EQ(row.getInt64Field("size"), 1LL << 40);
    // The caller's default stands in for a NULL as well as for an unknown column.
    EXPECT_EQ(row.getInt64Field("time", -1), -1);
    EXPECT_EQ(row.getInt64Field("unknown", -1), -1);
    EXPECT_TRUE(database.execQuery("SELECT * FROM files WHERE path = ?", {"other"}, &row));
    EXPECT_TRUE(row.eof());
    // The second open was read-only, so writing fails.
    EXPECT_FALSE(database.execQuery("DELETE FROM files"));
}

TEST(Database, DoesNotCreateAFileThatItOnlyReads)
{
    zullite::KDB database;

    EXPECT_FALSE(database.open(test::homePath("missing.db"), true));
    EXPECT_FALSE(database.execQuery("SELECT 1"));
    EXPECT_FALSE(QFile::exists(test::homePath("missing.db")));
}
