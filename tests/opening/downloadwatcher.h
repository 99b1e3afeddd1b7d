#pragma once

#include "opening/cloudfiledownload.h"
#include "shell/cloudfileinfo.h"

#include <QStringList>

namespace test {

/// A download object, and everything that it has said.
struct DownloadWatcher
{
    using Download = knubodlg::KZephCloudFileDownload;

    DownloadWatcher()
    {
        QObject::connect(&download, &Download::signalTaskNotifyProgress, [this](auto record) { records << record; });
        QObject::connect(&download, &Download::signalTaskStartFinished, [this](auto params) { starts << params; });
        QObject::connect(&download, &Download::signalTaskDownloadPermissionDenied, [this](auto id) { denied << id; });
        QObject::connect(&download, &Download::signalRecordDetail, [this](auto detail) { details << detail; });
    }

    static KZephCloudFileInfo file(const QString &fileId, const QString &historyId = {})
    {
        KZephCloudFileInfo record;
        record.fileId = fileId;
        record.groupId = "100";
        record.fileName = "Plan.docx";
        record.historyId = historyId;
        return record;
    }

    void start(const KZephCloudFileInfo &record) { download.startDownload(record, false, true, false); }
    knubodlg::TaskProgressInfo last() const { return records.value(records.size() - 1); }

    QList<knubodlg::TaskProgressInfo> records;
    QList<knubodlg::StartDownParams> starts;
    QStringList denied;
    QStringList details;
    Download download{nullptr};
};

} // namespace test
