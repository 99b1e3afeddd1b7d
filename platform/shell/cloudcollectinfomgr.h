#pragma once

#include <QObject>
#include <QStringList>

#include <chrono>

/// The suite's own telemetry about cloud documents, to which the add-in contributes.
class KZephCloudCollectInfoMgr : public QObject
{
    Q_OBJECT

public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using QObject::QObject;

    /// When the user asked for the document that is being opened.
    TimePoint getStartOpenTime() const { return m_startOpenTime; }
    void setStartOpenTime(TimePoint time) { m_startOpenTime = time; }

    /// Posts "cooperation_file_open" with the field "reason".
    void sendCooperationFileOpen(const QString &reason);
    /// Posts "startpage_collect" with the field "items", joined by commas.
    void sendStartPageCollectInfo(const QStringList &items);
    /// The same for "nubo_check_failed".
    void sendNuboCheckFailedCollectInfo(const QStringList &items);

private:
    TimePoint m_startOpenTime;
};
