#pragma once

#include "shell/clouditemdata.h"

#include <QJsonObject>
#include <QList>
#include <QObject>

enum class VeskErStatus;

/// The texts and the upgrade link of one upload-limit tip, and how often a day it may show.
struct VeskErTipConfig
{
    QString errorMessage;
    QString buttonText;
    QString payConfig;
    QString position;
    QString cSource;
    QString mkKey;
    int timesFrom = 1;
    int timesTo = 999;
};

/// The tips that guide a personal account to an upgrade after an upload has hit a limit: fetches them, counts their
/// showings per day, and reports showings and clicks.
class KNubodlgVeskErMgr : public QObject
{
    Q_OBJECT

public:
    /// A tip's type is the upload error code that it explains.
    static constexpr int kFileSizeTip = static_cast<int>(UploadError::FileSizeLimit);
    static constexpr int kSpaceFullTip = static_cast<int>(UploadError::SpaceFull);

    static KNubodlgVeskErMgr *instance();

    /// Fetches the tips on the first call after start-up or a login change.
    void requestConfigIfNeeded();
    void requestConfig();

    /// The tip is complete and its next showing today lies within its range.
    bool canShowTip(int tipType);
    bool canShowFileSizeTip();
    bool canShowSpaceFullTip();

    VeskErTipConfig getFileSizeTipInfo() const;
    VeskErTipConfig getSpaceFullTipInfo() const;

    /// Also counts the showing. Both reports ignore other types than the two tips'.
    void reportTipShow(int tipType, const QString &mkKey);
    void reportTipClick(int tipType, const QString &mkKey);

    /// The biz_content parameter of the upgrade link.
    static QString buildBizContent(const QString &mkKey);

public slots:
    void onLoginStatusChanged();
    void onPrivilegeInfoChanged();

private:
    KNubodlgVeskErMgr() = default;

    void handleTipConfigResult(VeskErStatus status, const QList<QJsonObject> &configs);
    void clearTips();

    bool m_fileSizeTipValid = false;
    bool m_spaceFullTipValid = false;
    bool m_requestPending = false;
    bool m_requestDeferred = true;
    int m_loginCount = 0; ///< tells an answer for an earlier account apart
    VeskErTipConfig m_fileSizeTip;
    VeskErTipConfig m_spaceFullTip;
};
