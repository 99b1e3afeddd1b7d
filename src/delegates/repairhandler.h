#pragma once

#include <QMap>
#include <QObject>

namespace knubodlg {

/// Follows whether the sync process is being repaired, and keeps the text that the pane shows meanwhile.
class NuboProcessRepairHandler : public QObject
{
    Q_OBJECT

public:
    NuboProcessRepairHandler();

    QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text) { m_statusText = text; }

    void setRepairing(bool repairing, const QString &appName);
    bool isRepairing() const { return m_repairing; }
    /// Seconds since the epoch; 0 while nothing is being repaired.
    qint64 repairStartSecs() const { return m_repairStartSecs; }

protected slots:
    void onNuboDisConnected();
    void onNotifyNuboProcessRepairStatusChanged(bool repairing, const QMap<QString, QString> &info);

private:
    bool m_repairing = false;
    qint64 m_repairStartSecs = 0;
    QString m_statusText;
};

} // namespace knubodlg
