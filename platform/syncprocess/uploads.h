#pragma once

#include <QString>

namespace syncprocess {

class Transfer;

/// Uploads the file: as a new version of the cloud file that it is a copy of, or else as a new file. Its item data
/// follows. Answers the upload that is under way already, if there is one.
Transfer *startUpload(const QString &path);

/// Starts the upload that a saved copy needs, if it needs one. A copy that is behind the cloud waits for the user.
void uploadIfChanged(const QString &path);

/// Does that for whatever was saved while this process was away or the account signed out, and for an upload that
/// the last process did not get to end.
void resumeUploads();

} // namespace syncprocess
