#pragma once

#include <QObject>

/// Where the office components report while they open a document.
class KZephProcessHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    /// `progress` is in percent.
    void sendLoadingMessage(int docId, int progress, const QString &text);
};
