#include "support/testing.h"

#include "os/folders.h"
#include "os/keywatch.h"
#include "os/wait.h"
#include "os/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

/// Longer than any write takes: the notice comes as the write ends, or never.
constexpr int kNoticeMs = 30'000;

} // namespace

// A settings file that is a link is written at its target, in the target's folder: the watch of a key hears of that
// write, and of one that replaces the link's own file.
TEST(KeyWatch, AWriteOfTheTargetOfALinkedSettingsFileIsHeard)
{
    const QString settings = os::settingsFile("linked");
    QDir().mkpath(QFileInfo(settings).path());
    const QString target = test::homePath("elsewhere/linked.ini");
    QDir().mkpath(QFileInfo(target).path());
    ASSERT_TRUE(os::writeWholeFile(target, "[group]\nkey=1\n"));
    ASSERT_TRUE(QFile::link(target, settings));

    const std::unique_ptr<os::KeyWatch> watch = os::KeyWatch::open("Software\\Company\\linked\\group");
    ASSERT_NE(watch, nullptr);
    const os::Event event;
    ASSERT_TRUE(watch->notifyOnChange(event));
    ASSERT_TRUE(os::writeWholeFile(target, "[group]\nkey=2\n"));
    EXPECT_TRUE(os::waitFor(event, kNoticeMs));
}
