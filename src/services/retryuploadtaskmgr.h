#pragma once

#include <QObject>

/// Tells whether the account's limits have grown since the user signed in, so that a failed upload is worth another
/// try. Only personal accounts with the new retry switched on ever see growth.
class KNubodlgRetryUploadTaskMgr : public QObject
{
    Q_OBJECT

public:
    static KNubodlgRetryUploadTaskMgr *instance();

    /// The size limit of a single file now, in bytes.
    qint64 getFileSizeLimit() const;
    bool isFileSizeLimitIncreased() const;

    /// The bytes of cloud space added since sign-in; never negative.
    qint64 addedTotalSpace() const;

    /// Takes the account's present limits as those to compare with.
    void fetchLoginBaseline();

private slots:
    void slot_loginStatusChanged();

private:
    static constexpr qint64 kDefaultFileSizeLimit = 10 * 1024 * 1024;
    static constexpr qint64 kDefaultTotalSpace = 1024 * 1024 * 1024;

    KNubodlgRetryUploadTaskMgr();

    void resetBaseline();

    qint64 m_baselineFileSizeLimit = kDefaultFileSizeLimit;
    qint64 m_baselineTotalSpace = kDefaultTotalSpace;
    bool m_newRetryUploadEnabled = false;
};
