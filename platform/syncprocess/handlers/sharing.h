#pragma once

#include "syncprocess/call.h"

namespace syncprocess {

/// Has the host show the page on which the file is shared, and answers the call.
void showSharePage(const Call &call, const QString &fileId);

} // namespace syncprocess
