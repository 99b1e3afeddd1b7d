#pragma once

#include <QObject>
#include <QStringList>

namespace knubodlg {

/// Has the sync process move cloud files to a folder that the user chooses there.
class DocumentPathHandler : public QObject
{
    Q_OBJECT

public:
    void moveToFolder(const QStringList &fileIds, const QString &groupId, const QString &fileName);

    /// The same for a delegate without a handler of its own: nobody waits for the reply.
    static void sendMove(const QStringList &fileIds, const QString &groupId, const QString &fileName,
                         QObject *receiver = nullptr);
};

} // namespace knubodlg
