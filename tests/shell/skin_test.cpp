#include "support/config.h"
#include "support/testing.h"

#include "runtime/settings.h"
#include "shell/skin.h"
#include "widgets/theme.h"

#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

/// Counts the times that a file is put in place, as each settings write does, from its making on. The window's thread
/// hands its writes over: what it handed over before is written first.
class WriteCounter
{
public:
    explicit WriteCounter(const QString &path)
        : m_path(path)
        , m_name(QFileInfo(path).fileName().toUtf8())
        , m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_TRUE(test::settingsWritten(path));
        EXPECT_GE(::inotify_add_watch(m_inotify, QFile::encodeName(QFileInfo(path).path()), IN_MOVED_TO), 0);
    }
    ~WriteCounter() { ::close(m_inotify); }
    WriteCounter(const WriteCounter &) = delete;
    WriteCounter &operator=(const WriteCounter &) = delete;

    /// The writes of what was handed over so far; the system queues their events, so none is missed.
    int count()
    {
        EXPECT_TRUE(test::settingsWritten(m_path));
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(m_inotify, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                m_count += event->len > 0 && m_name == event->name ? 1 : 0;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    const QString m_path;
    const QByteArray m_name;
    const int m_inotify;
    int m_count = 0;
};

} // namespace

// The host publishes the skin that it shows. A start that hands over to it, or gives up, leaves the host's alone.
TEST(Skin, OnlyAHostWritesTheShownSkinAndAStartThatShowsTheSkinOfTheLastOneWritesNoFile)
{
    nxl::KCommonSettings().setValue(kShownDarkSkinKey, true);
    WriteCounter writes(nxl::KCommonSettings().fileName());
    {
        const KZephSkin handingOver;
        KTheme::instance()->setDark(true);
        KTheme::instance()->setDark(false);
    }
    EXPECT_EQ(writes.count(), 0);
    EXPECT_TRUE(nxl::KCommonSettings().value(kShownDarkSkinKey).toBool());

    for (int start = 1; start <= 2; ++start) {
        KZephSkin host;
        host.publishShownSkin();
        host.publishShownSkin();
        EXPECT_EQ(writes.count(), 1) << start;
        EXPECT_FALSE(nxl::KCommonSettings().value(kShownDarkSkinKey).toBool()) << start;
    }

    KZephSkin host;
    host.publishShownSkin();
    KTheme::instance()->setDark(true);
    EXPECT_EQ(writes.count(), 2);
    EXPECT_TRUE(nxl::KCommonSettings().value(kShownDarkSkinKey).toBool());
    KTheme::instance()->setDark(false);
}

TEST(Skin, AChangeOfSkinIsWrittenOnceAndOneToTheSameSkinNotAtAll)
{
    KZephSkin skin;
    skin.publishShownSkin(); // as the host does, which makes the file
    WriteCounter writes(nxl::KCommonSettings().fileName());
    int expected = 0;
    for (const bool dark : {true, false}) {
        skin.setDarkSkin(dark);
        EXPECT_EQ(writes.count(), ++expected) << dark;
        EXPECT_EQ(nxl::KCommonSettings().value(kChosenDarkSkinKey).toBool(), dark);
        EXPECT_EQ(nxl::KCommonSettings().value(kShownDarkSkinKey).toBool(), dark);

        skin.setDarkSkin(dark);
        EXPECT_EQ(writes.count(), expected) << dark;
    }
}
