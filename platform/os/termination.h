#pragma once

#include <QObject>

class QSocketNotifier;

namespace os {

/// Turns the system's request to end the process (SIGTERM, as a session's end or a stopping parent sends it) into a
/// signal of the event loop, so that the program ends as it does of itself and lets go of its files and locks. By
/// default the process would end at once and leave them. One at a time in a process; while none lives the request
/// ends the process as before.
class TerminationRequest : public QObject
{
    Q_OBJECT

public:
    explicit TerminationRequest(QObject *parent = nullptr);
    ~TerminationRequest() override;
    Q_DISABLE_COPY_MOVE(TerminationRequest)

    /// False when the system refused to hand the request over; it then ends the process, as it would without this.
    bool isListening() const { return m_notifier != nullptr; }

signals:
    void received();

private:
    void take();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace os
