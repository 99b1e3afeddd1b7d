/*
 * Gives CheckedSettings a value that it cannot read and one that does not come back as a valid
 * date, and checks that the keys beside them survive the write. Each test syncs in an inner scope
 * and stops if that fails, then reads the result from the file's bytes or through a second object.
 */
#include "support/config.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "runtime/checkedsettings.h"

#include <QDir>
#include <QTimeZone>

using nxl::CheckedSettings;

namespace {

QString settingsPath(const QString &name)
{
    QDir().mkpath(test::homePath("damaged"));
    return test::homePath("damaged/" + name);
}

} // namespace

// A list that counts 0x10000000 items in a section that nothing reads: QSettings would abort on it.
TEST(DamagedSettings, AValueThatCountsMoreThanItHoldsIsNotGivenAndAWriteKeepsEveryOtherKey)
{
    const QString path = test::writeFile(settingsPath("common.ini"),
                                         "[a]\nk=1\n[b]\nbad=@Variant(\\0\\0\\0\\t\\x10\\0\\0\\0)\nafter=2\n");
    {
        CheckedSettings settings(path);
        EXPECT_EQ(settings.value("a/k"), "1");
        EXPECT_FALSE(settings.contains("b/bad"));
        settings.setValue("a/new", 3);
        ASSERT_TRUE(test::synced(settings));
    }
    // Parsed straight from the bytes, each value is text, so the 3 set above is "3". The write
    // drops b/bad but keeps b/after, which follows it in the same section.
    EXPECT_EQ(os::parseIni(test::readFile(path)), (QVariantMap{{"a/k", "1"}, {"a/new", "3"}, {"b/after", "2"}}));
}

TEST(DamagedSettings, ADateTimeOfAZoneThatThisSystemDoesNotKnowIsWritten)
{
    const QString path = settingsPath("when.ini");
    {
        CheckedSettings settings(path);
        settings.setValue("when", QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("No/Such_Zone")));
        settings.setValue("other", "kept");
        ASSERT_TRUE(test::synced(settings));
    }
    CheckedSettings settings(path);
    EXPECT_EQ(settings.value("when"), QDateTime());
    EXPECT_EQ(settings.value("other"), "kept");
}
