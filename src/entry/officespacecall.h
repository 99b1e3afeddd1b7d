#pragma once

#include <QMap>
#include <QObject>

#include <functional>

class KZephTyxSubPage;

/// Serves the calls in which the host's office-space component reads or sets a document's reading mode. A call about
/// a document that is still loading waits for it.
class KOffficeSpaceIpcCallObj : public QObject
{
    Q_OBJECT

public:
    /// Invokes the slot that `args` names under "method"; false when there is none.
    static bool dispatch(const QMap<QString, QString> &args);

private slots:
    void getFileReadingModeTag(const QMap<QString, QString> &args);
    void setFileReadingModeTag(const QMap<QString, QString> &args);
    void onSubPageDocInfoUpdated(const QMap<QString, QString> &info);

private:
    using Action = std::function<void(KZephTyxSubPage *)>;

    KOffficeSpaceIpcCallObj() = default;

    /// Runs the action on the document's sub page, now or once that is ready.
    void runOnSubPage(int docId, const Action &action);

    QMap<int, Action> m_pending; ///< the newest action that waits for each document
};
