#pragma once

#include <QObject>

namespace knubodlg {

class DocumentTabStatusDelegate;

/// Follows whether the sync process is being repaired, and keeps the text that the pane shows meanwhile.
class NuboProcessRepairHandler : public QObject
{
    Q_OBJECT

public:
    explicit NuboProcessRepairHandler(DocumentTabStatusDelegate *delegate);

    QString statusText() const { return m_statusText; }
    void setStatusText(const QString &text) { m_statusText = text; }
    void setRepairing(bool repairing, const QString &appName);

private:
    DocumentTabStatusDelegate *const m_delegate;
    QString m_statusText;
};

} // namespace knubodlg
