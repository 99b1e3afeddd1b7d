#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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

/// Uploads what a document that may not land on this device holds, as a new version of the cloud file whose copy it
/// stands for. Nothing of it is written to the disk. Null while another upload of that copy is under way.
Transfer *startUploadFromMemory(const QString &path, const QByteArray &content);

} // namespace syncprocess
