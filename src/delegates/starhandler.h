#pragma once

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

private:
    TabStatusDelegate *const m_delegate;
};

} // namespace knubodlg
