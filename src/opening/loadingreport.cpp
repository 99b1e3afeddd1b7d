#include "opening/loadingreport.h"

#include "config/telemetry.h"
#include "opening/loadinglog.h"

#include <algorithm>

namespace {

constexpr char kSilentRepairVersion[] = "2.1";

QString resultText(bool ok)
{
    return ok ? "success" : "error";
}

} // namespace

KLoadingReport::KLoadingReport(QObject *parent)
    : QObject(parent)
{
}

void KLoadingReport::setDiagnosticRandomInfo(const QString &random, int docId)
{
    logCloudModule("docId:%1, random:%2", docId, random);
    if (!random.isEmpty())
        m_diagnosticRandoms.insert(random, docId);
}

bool KLoadingReport::checkIsRandomExist(const QString &random) const
{
    logCloudModule("random:%1", random);
    return m_diagnosticRandoms.contains(random);
}

int KLoadingReport::getDiagnosticDocId(const QString &random) const
{
    logCloudModule("random:%1", random);
    return m_diagnosticRandoms.value(random);
}

void KLoadingReport::removeDiagnosticRandom(int docId)
{
    logCloudModule("docId:%1", docId);
    const auto entry = std::find(m_diagnosticRandoms.begin(), m_diagnosticRandoms.end(), docId);
    if (entry == m_diagnosticRandoms.end())
        return;
    logCloudModule("docId:%1, random:%2", docId, entry.key());
    m_diagnosticRandoms.erase(entry);
}

void KLoadingReport::setDiagnosticRetryInfo(int docId)
{
    logCloudModule("docId:%1", docId);
    m_retryDocIds.insert(docId);
}

void KLoadingReport::removeDiagnosticRetryInfo(int docId)
{
    logCloudModule("docId:%1", docId);
    m_retryDocIds.remove(docId);
}

void KLoadingReport::setDiagnosticRetryResult(int docId, bool ok, const QString &fileId)
{
    logCloudModule("docId:%1, ok:%2, fileId:%3", docId, ok, fileId);
    autoSlientRepairReportResult(docId, ok, fileId);
    if (m_retryDocIds.remove(docId)) {
        postGeneralEvent("cloud_feedback_diagnostic_openfileretry",
                         {{"fileid", fileId}, {"open_result", resultText(ok)}, {"version", "1.0"}});
    }
}

void KLoadingReport::setDiagnosticEntranceReportPending(bool pending)
{
    m_entranceReportPending = pending;
}

void KLoadingReport::slot_diagnosticToolButtonShow(bool shown, const QString &fileId)
{
    if (!shown || !m_entranceReportPending)
        return;
    m_entranceReportPending = false;
    postGeneralEvent("cloud_feedback_diagnostic_entrancedisplay_fileopen", {{"fileid", fileId}});
}

void KLoadingReport::addLoadingErrorClickReport(int docId)
{
    m_errorClickReported.insert(docId);
}

bool KLoadingReport::hasLoadingErrorClickReport(bool remove, int docId)
{
    return remove ? m_errorClickReported.remove(docId) : m_errorClickReported.contains(docId);
}

void KLoadingReport::setAutoSientRepairLaunchReport(bool ok, const QString &fileId, const QString &errorCode,
                                                    const QString &msg, QHash<QString, QString> &data)
{
    logCloudModule("ok:%1, fileId:%2, errorCode:%3", ok, fileId, errorCode);
    data["fileid"] = fileId;
    data["result"] = resultText(ok);
    data["errorcode"] = errorCode;
    data["msg"] = msg;
    data["version"] = kSilentRepairVersion;
    postGeneralEvent("cloud_feedback_diagnostic_autoslientrepair_launch", data);
}

void KLoadingReport::setAutoSlientRepairReporting(bool reporting, const QHash<QString, QString> &data)
{
    m_silentRepairReporting = reporting;
    m_silentRepairData = data;

    QString fields;
    for (auto field = data.begin(); field != data.end(); ++field)
        fields += QString("%1: %2|").arg(field.key(), field.value());
    logCloudModule("reporting:%1, data |%2", reporting, fields);
}

void KLoadingReport::autoSlientRepairReportResult(int docId, bool ok, const QString &fileId)
{
    if (!m_silentRepairReporting || m_silentRepairData.value("fileid") != fileId)
        return;
    m_silentRepairReporting = false;
    m_silentRepairData["open_result"] = resultText(ok);
    m_silentRepairData["version"] = kSilentRepairVersion;
    postGeneralEvent("cloud_feedback_diagnostic_autoslientrepair_result", m_silentRepairData);
    logCloudModule("docId:%1, ok:%2, fileId:%3", docId, ok, fileId);
    m_silentRepairData.clear();
}
