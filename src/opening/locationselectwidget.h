#pragma once

#include <QPointer>
#include <QWidget>

class KLiteContentDlg;
class KLiteLabel;

namespace tyx::nubo {
class NuboIpcResult;
}

/// How a document that is relayed from another device stands there.
namespace relaystatus {
inline const QLatin1String kLocalSaved("localSaved");
inline const QLatin1String kLocalUnsaved("localUnsaved");
} // namespace relaystatus

/// The "Select Location" link.
class KLocationSelectLabel : public QWidget
{
    Q_OBJECT

public:
    explicit KLocationSelectLabel(QWidget *parent = nullptr);

signals:
    void labelClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

/// The row of an upload reminder that says where in the cloud the document will be stored, and lets the user pick
/// another folder in the sync process's picker.
class KLocationSelectWidget : public QWidget
{
    Q_OBJECT

public:
    /// The buttons of `hostDialog`, which may be null, are enabled once the default location is known.
    KLocationSelectWidget(KLiteContentDlg *hostDialog, const QString &relayStatus);
    ~KLocationSelectWidget() override;

    /// The chosen group, else the default one; empty while neither is known.
    QString getTargetGroupId() const;
    /// The chosen folder; "0" is the group's root.
    QString getTargetParentId() const;

private slots:
    void onLabelSelectClicked();
    void onModalSelectFolderFinished(const QString &resultStr);
    void onGetFileCacheMetaDataInfoFinish(bool ok, const QString &requestId, const tyx::nubo::NuboIpcResult &result);

private:
    void initUi();
    void getFileCacheMetaDataInfo();
    void _reportClick() const;
    void _showLocation(const QString &location);

    KLiteLabel *m_locationLabel = nullptr;
    KLocationSelectLabel *m_selectLabel = nullptr;
    QPointer<KLiteContentDlg> m_hostDialog;
    QString m_currentGroupId;
    QString m_targetGroupId;
    QString m_targetParentId;
    QString m_relayStatus;
};
