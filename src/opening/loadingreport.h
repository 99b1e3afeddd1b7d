#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

/// The telemetry of a loading window's repair features, and the bookkeeping that lets each event be posted once.
class KLoadingReport : public QObject
{
    Q_OBJECT

public:
    explicit KLoadingReport(QObject *parent = nullptr);

    /// A run of the diagnostic tool is known by a random code, which its answer carries.
    void setDiagnosticRandomInfo(const QString &random, int docId);
    bool checkIsRandomExist(const QString &random) const;
    /// 0 for an unknown code.
    int getDiagnosticDocId(const QString &random) const;
    /// Forgets the document's first code.
    void removeDiagnosticRandom(int docId);

    /// Notes that the document is being opened again after a diagnosis.
    void setDiagnosticRetryInfo(int docId);
    void removeDiagnosticRetryInfo(int docId);
    /// The end of an opening: reports it to the retry and the silent repair that wait for it, if any.
    void setDiagnosticRetryResult(int docId, bool ok, const QString &fileId);

    /// Whether the next showing of the diagnostic button is to be reported.
    void setDiagnosticEntranceReportPending(bool pending);

    void addLoadingErrorClickReport(int docId);
    /// Whether the document's click on an error button was reported; with `remove` it is forgotten too.
    bool hasLoadingErrorClickReport(bool remove, int docId);

    /// Adds the launch's fields to `data` and posts it. The caller keeps `data` for setAutoSlientRepairReporting().
    void setAutoSientRepairLaunchReport(bool ok, const QString &fileId, const QString &errorCode, const QString &msg,
                                        QHash<QString, QString> &data);
    /// While `reporting`, the next opening of the repaired file is posted with `data`.
    void setAutoSlientRepairReporting(bool reporting, const QHash<QString, QString> &data);

public slots:
    void slot_diagnosticToolButtonShow(bool shown, const QString &fileId);

private:
    void autoSlientRepairReportResult(int docId, bool ok, const QString &fileId);

    QSet<int> m_retryDocIds;
    QMap<QString, int> m_diagnosticRandoms;
    bool m_entranceReportPending = false;
    QSet<int> m_errorClickReported;
    bool m_silentRepairReporting = false;
    QHash<QString, QString> m_silentRepairData;
};
