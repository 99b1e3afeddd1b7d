/*
 * Checks that an oversized file in the notifications folder is removed without reaching the
 * handler or costing its size in memory, and that a notification posted afterwards still arrives
 * through the same registration.
 */
#include "support/testing.h"

#include "runtime/dirs.h"
#include "shell/notifyregistry.h"

#include <QFile>

using kacctoutsdk::ITaskContext;
using kacctoutsdk::NotifyRegistry;

TEST(NotifyRegistry, DropsAFileTooLongToBeANotificationAndDeliversTheNext)
{
    NotifyRegistry registry;
    QObject receiver;
    QVariantMap delivered;
    ASSERT_TRUE(registry.registerNotify("notifyDiagnostictoolsResult", "getDiagnostictoolsResult", &receiver,
                                        [&](const std::weak_ptr<ITaskContext> &context) {
                                            delivered = context.lock()->result();
                                            return true;
                                        }));

    // Any process of the user may leave what it likes in the folder.
    const QString dropped = nxl::dirs::officeHome() + "/notifications/dropped.json";
    const qint64 growth = test::peakMemoryGrowth([&] {
        // Written elsewhere and then renamed, so the file appears in the folder at its full 512
        // MiB, never half made.
        ASSERT_TRUE(QFile::rename(test::writeSparseFile(test::homePath("dropped.json"), 512 << 20), dropped));
        EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(dropped); }));
    });
    // 64 MiB is an eighth of the file's length, so reading it whole into memory would fail here.
    EXPECT_LT(growth, 64 << 20);
    EXPECT_TRUE(delivered.isEmpty());

    ASSERT_TRUE(NotifyRegistry::post("notifyDiagnostictoolsResult", "getDiagnostictoolsResult", {{"state", "done"}}));
    EXPECT_TRUE(test::waitUntil([&] { return delivered == QVariantMap{{"state", "done"}}; }));
}
