#pragma once

#include "delegates/delegatetypes.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace knubodlg {

class DocumentTabStatusDelegate;

/// Describes the history version that the page shows, and opens the list of all versions.
class DocumentRecentHistoryHandler : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const StringMap &info)>;

    explicit DocumentRecentHistoryHandler(const QPointer<DocumentTabStatusDelegate> &delegate);

    /// `done` is not called after a failure. It has to check that the delegate still shows that version.
    void queryHistoryVersionsInfo(Completion done);
    /// Opens the versions of the document that is bound now, unless its secret folder has to be unlocked first.
    void viewAllVersions();

private:
    const QPointer<DocumentTabStatusDelegate> m_delegate;
};

} // namespace knubodlg
