#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

namespace knubodlg {

/// Asks for the label tags of cloud files.
class DocumentTagsHandler : public QObject
{
    Q_OBJECT

public:
    /// `tags` are the titles by tag id.
    using Completion = std::function<void(bool ok, const QVariantMap &tags)>;

    void queryFileUserTag(const QString &fileId, Completion done);
};

} // namespace knubodlg
