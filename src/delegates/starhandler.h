#pragma once

#include "messages/nubo.h"

#include <QHash>
#include <QObject>

#include <functional>

namespace knubodlg {

class TabStatusDelegate;

/// Stars and unstars cloud files, and asks whether they are starred.
///
/// Each reply goes to the completion of its own request, and is about that request's file. The completion has to check
/// that the delegate still shows that file.
class DocumentStarTargetHandler : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(TabStatusDelegate *delegate, bool star, bool success)>;

    explicit DocumentStarTargetHandler(TabStatusDelegate *delegate);

    /// Whether the delegate's document can be starred.
    bool isSupported() const;

    // Both answer whether the request was sent.
    bool setStar(const QString &groupId, const QString &fileId, bool star, Completion done);
    bool getStarItemInfo(int tagId, const QString &fileIds, Completion done);

private slots:
    void onSetStarItem(bool ok, const QString &callId, const SetStarItemResult &result);
    void onCancelStarItem(bool ok, const QString &callId, const CancelStarItemResult &result);
    void onGetStarItemInfo(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    struct Pending
    {
        QString fileId;
        Completion done;
    };

    void finishChange(const QString &callId, bool star, bool success);

    TabStatusDelegate *const m_delegate;
    // By call id. Of the changes to one file only the latest is kept.
    QHash<QString, Pending> m_changes;
    QHash<QString, Pending> m_queries;
};

} // namespace knubodlg
