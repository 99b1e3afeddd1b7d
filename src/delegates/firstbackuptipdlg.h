#pragma once

#include "messages/nubo.h"
#include "widgets/litecontentdlg.h"

#include <QMap>

class KLiteLabel;

namespace knubodlg {

class NavigatePathWidget;

inline constexpr char kBackupDriveEvent[] = "filetagattribute_backupdrive";

/// Shown before a document's first backup: says where the backup goes and why that is worth it.
class KFirstBackupTipDlg : public KLiteContentDlg
{
    Q_OBJECT

public:
    explicit KFirstBackupTipDlg(QWidget *parent = nullptr);

signals:
    void dataReport(const QString &event, const QMap<QString, QString> &parameters);

protected:
    bool event(QEvent *event) override;

private slots:
    void onOpenLocationPath();
    void onGetCloudFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result);

private:
    void requestBackupFolder();
    void setupUi();
    QWidget *createPathRow();
    void refreshIcon();

    tyx::nubo::CloudFileRecord m_folder; ///< empty until the sync process has answered
    NavigatePathWidget *m_pathWidget = nullptr;
    KLiteLabel *m_iconLabel = nullptr;
};

} // namespace knubodlg
