#pragma once

#include "messages/synclink_types.h"
#include "syncprocess/cloud/folder.h"

namespace syncprocess {

/// Who is signed in, as the host is told.
synclink::Session currentSession(const cloud::Folder &cloud);

/// Writes the user's id, space and folders into the cloud settings, where the suite and the add-in read them.
void storeInSettings(const synclink::Session &session, qint64 totalSpace);

} // namespace syncprocess
