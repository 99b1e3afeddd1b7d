#pragma once

#include <QObject>

class QSocketNotifier;

namespace os {

/// Tells when the process that a token of processToken() names has ended. The system reports that of the process
/// itself, so a later process that gets its id is never taken for it.
class ProcessEndWatch : public QObject
{
    Q_OBJECT

public:
    /// A process that has ended already, or a token that names none, is told as ended at once, once the event loop
    /// runs.
    explicit ProcessEndWatch(const QString &token, QObject *parent = nullptr);
    ~ProcessEndWatch() override;
    Q_DISABLE_COPY_MOVE(ProcessEndWatch)

signals:
    void ended();

private:
    void end();

    int m_descriptor = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace os
