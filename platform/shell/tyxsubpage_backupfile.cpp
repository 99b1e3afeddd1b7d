// A document that was opened from one of the suite's backups.

#include "shell/tyxsubpage.h"

bool KZephTyxSubPage::isBackupFile() const
{
    return KBackupCenterHelper::isBackupFileName(m_docPath);
}

QString KZephTyxSubPage::getRecoverFileId() const
{
    return getBackupFileInfo().fullName;
}

KBackupCenterHelper::BKFileInfo_tag KZephTyxSubPage::getBackupFileInfo() const
{
    KBackupCenterHelper::BKFileInfo_tag info;
    KBackupCenterHelper::decodeBackupFileName(m_docPath, info);
    return info;
}
