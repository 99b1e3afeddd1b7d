#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace os {

/// Tells when the process that a token of processToken() names has ended. The system reports that of the process
/// itself, so a later process that gets its id is never taken for it. Where the system refuses to (kernels before
/// 5.3, sandboxes that filter the call), the token is looked up every kPollMsec instead, which also tells of that
/// process alone, since the token holds its start.
class ProcessEndWatch : public QObject
{
    Q_OBJECT

public:
    /// How late the end may be told where it is looked up: a tool that ends with its host closes that much later.
    static constexpr int kPollMsec = 250;

    /// A process that has ended already, or a token that names none, is told as ended at once, once the event loop
    /// runs.
    explicit ProcessEndWatch(const QString &token, QObject *parent = nullptr);
    ~ProcessEndWatch() override;
    Q_DISABLE_COPY_MOVE(ProcessEndWatch)

    /// Whether the system reports the end, rather than the watch looking it up.
    bool isToldBySystem() const { return m_notifier != nullptr; }

signals:
    void ended();

private:
    void poll();
    void end();

    QString m_token;
    int m_descriptor = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_poll = nullptr;
};

} // namespace os
