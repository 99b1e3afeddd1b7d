/*
 * Posts cloud-document findings as general events with one text field each; lists are joined by
 * commas, so an empty list still posts an event, with empty "items".
 */
#include "shell/cloudcollectinfomgr.h"

#include "widgets/infocollector.h"

void KZephCloudCollectInfoMgr::sendCooperationFileOpen(const QString &reason)
{
    DUdInfoC::instance()->postGeneralEvent("cooperation_file_open", {{"reason", reason}});
}

void KZephCloudCollectInfoMgr::sendStartPageCollectInfo(const QStringList &items)
{
    DUdInfoC::instance()->postGeneralEvent("startpage_collect", {{"items", items.join(',')}});
}

void KZephCloudCollectInfoMgr::sendNuboCheckFailedCollectInfo(const QStringList &items)
{
    DUdInfoC::instance()->postGeneralEvent("nubo_check_failed", {{"items", items.join(',')}});
}
