#pragma once

#include <QMutex>
#include <QObject>

/// The latest diagnostic note of the probes. They write it on a pool thread while the login monitor reads and clears
/// it.
class KZephLoginMonitorResult : public QObject
{
    Q_OBJECT

public:
    static KZephLoginMonitorResult *instance();

    /// Whether this product's diagnostics platform takes such notes.
    static bool isWanted();

    QString text() const;
    void setText(const QString &text);
    void clear() { setText({}); }

private:
    KZephLoginMonitorResult() = default;

    mutable QMutex m_mutex;
    QString m_text;
};
