#pragma once

#include <QObject>
#include <QVariantMap>

/// Hears what the add-in finds out about the co-editing of the documents that are opened.
class KZephCloudFilesMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Posts the notice as the event "collaboration_notify", without the file's name.
    void collaborationNotify(const QVariantMap &notice);
};
