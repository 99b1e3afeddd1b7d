#include "support/testing.h"

#include "runtime/settings.h"
#include "shell/skin.h"
#include "widgets/theme.h"

#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

/// Counts the times that a file is put in place, as each settings write does, from its making on.
class WriteCounter
{
public:
    explicit WriteCounter(const QString &path)
        : m_name(QFileInfo(path).fileName().toUtf8())
        , m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(m_inotify, QFile::encodeName(QFileInfo(path).path()), IN_MOVED_TO), 0);
    }
    ~WriteCounter() { ::close(m_inotify); }
    WriteCounter(const WriteCounter &) = delete;
    WriteCounter &operator=(const WriteCounter &) = delete;

    /// The writes so far; the system queues their events, so none is missed.
    int count()
    {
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
    const QByteArray m_name;
    const int m_inotify;
    int m_count = 0;
};

} // namespace

// The test's application made its skin as a start does, which wrote the skin shown then.
TEST(Skin, AStartThatShowsTheSkinOfTheLastOneWritesNoFile)
{
    WriteCounter writes(nxl::KCommonSettings().fileName());
    {
        const KZephSkin start;
    }
    {
        const KZephSkin again;
    }
    EXPECT_EQ(writes.count(), 0);
}

TEST(Skin, AChangeOfSkinIsWrittenOnceAndOneToTheSameSkinNotAtAll)
{
    KZephSkin skin;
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
