#pragma once

#include <QObject>

using TASKID = quint64;

struct KDownloadErrorInfo
{
    int code = 0;
    QString text;
};

/// A download that the suite runs itself, as those who show it see it.
class KDownloadTask : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void progressChanged(TASKID id, qlonglong total, qlonglong received);
    void finished(TASKID id, const QString &path);
    void failed(TASKID id, const KDownloadErrorInfo &info);
};
