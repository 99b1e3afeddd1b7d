/*
 * Flattens a co-editing notice into text fields for the info collector; "fname" is removed before
 * posting, so the document's name stays out of the event.
 */
#include "shell/cloudfilesmgr.h"

#include "widgets/infocollector.h"

void KZephCloudFilesMgr::collaborationNotify(const QVariantMap &notice)
{
    QHash<QString, QString> fields;
    for (auto entry = notice.begin(); entry != notice.end(); ++entry)
        fields.insert(entry.key(), entry->toString());
    fields.remove("fname");
    DUdInfoC::instance()->postGeneralEvent("collaboration_notify", fields);
}
