#pragma once

#include "runtime/settings.h"

#include <QObject>

/// Lets the host's other modules record the steps of opening a shared document as a local file, under a trace id of
/// their choice, and reports them as one event. Records lie in the plug-in settings and last for the day.
///
/// Callers find the object in the application property "CooperateInfoCollectCloudToLocal" and invoke its slots by
/// name. Times are milliseconds since the epoch.
class KCooperateInfoCollectCloudToLocal : public QObject
{
    Q_OBJECT

public:
    explicit KCooperateInfoCollectCloudToLocal(QObject *parent = nullptr);
    ~KCooperateInfoCollectCloudToLocal() override;

public slots:
    void record(const QString &traceId, const QString &key, qulonglong value);
    void record(const QString &traceId, const QString &key, const QString &value);
    /// Begins the trace anew.
    void recordStartInfo(const QString &traceId, const QString &filePath, qulonglong startTime);
    /// Time 0 is now.
    void recordStep(const QString &traceId, const QString &step, qulonglong time = 0);
    void reportCloudToLocalFinish(const QString &traceId, bool success, bool clearRecord, const QString &errorMessage);

private:
    static bool isCollectEnabled();
    static bool readCollectSwitch();
    static QString errorJson(const QString &message);

    void clearRecordsDaily();
    void writeValue(const QString &traceId, const QString &key, const QVariant &value);
    QString readValue(const QString &traceId, const QString &key) const;
    void appendStep(const QString &traceId, const QString &step, qulonglong time);
    /// JSON text: how long each step took, or what is wrong with the steps.
    QString buildStepDurations(const QString &traceId, qulonglong start, QString &nodeTime, QString &nodeList) const;

    nxl::KPluginsSettings m_settings;
};
