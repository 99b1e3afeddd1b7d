#pragma once

#include "loading/loadingwindow.h"
#include "support/config.h"
#include "support/linkedaddin.h"
#include "support/loadingview.h"
#include "support/outside.h"
#include "support/suite.h"

#include <QJsonObject>

namespace test {

/// The suite with the add-in linked in and a script for the sync process. Documents take the host's own road to the
/// loading window. The co-editing checks and the silent repair are off unless asked for, so a download starts at once
/// and its failure shows at once. Set switches that are read once before making it.
///
///     test::Loading loading;
///     KZephTyxSubPage *plan = loading.open("Plan.docx", "501");
///     loading.accept("501");
///     loading.progress("501", 40);
///     loading.finish("501", "text");      // or loading.fail("501", "-1", "No network")
///     EXPECT_EQ(plan->content(), "text");
class Loading : public Suite
{
public:
    enum Feature { CooperationChecks = 1, SilentRepair = 2, ErrorPageButtons = 4 };

    explicit Loading(int features = 0, int suiteOptions = 0);

    static KZephOpenRequest request(const QString &name = "Plan.docx", const QString &fileId = "501");
    /// Opens it in the current tab, and lets everything that is due happen.
    KZephTyxSubPage *open(const KZephOpenRequest &request);
    KZephTyxSubPage *open(const QString &name = "Plan.docx", const QString &fileId = "501");

    /// The window of the document that was opened last.
    KZephWindowLoadingWidgetV2 *loadingWindow() const { return m_loadingWindow; }
    LoadingView view() const { return LoadingView(loadingWindow()); }
    /// The maps of all signalDownFinishedV2 so far.
    const QList<QVariantMap> &opened() const { return m_opened; }

    /// How often the download of this file has been asked for.
    int starts(const QString &fileId) const;
    /// Accepts the file's latest start request; `values` add to the reply, or override it.
    void accept(const QString &fileId, const Values &values = {});
    /// Answers the file's latest start request with just these values.
    void refuse(const QString &fileId, const Values &values);

    // The next poll reports these of an accepted download; each moves the clock past that poll.
    void progress(const QString &fileId, int percent, qint64 bytesPerSecond = 500'000);
    void finish(const QString &fileId, const QByteArray &content = "Plan");
    void fail(const QString &fileId, const QString &code, const QString &description);
    /// Anything else: the keys are what follows the id of the task.
    void report(const QString &fileId, const Values &task);

    static QString cachePath(const QString &fileId);

private:
    Request lastStart(const QString &fileId) const;

    std::optional<LinkedAddin> m_addin;
    QPointer<KZephWindowLoadingWidgetV2> m_loadingWindow;
    QList<QVariantMap> m_opened;
    QMap<QString, Values> m_tasks; ///< by file id
    QObject m_context;
};

/// A document that another device hands over by the relay `uuid`; without a file id it is on that device only.
KZephOpenRequest relayed(const QString &uuid, const QString &fileId = "501");
/// What the other device says of the relay `uuid`, as the work area passes it on.
void tell(const QString &uuid, const QString &cmd, QJsonObject data = {});

} // namespace test
