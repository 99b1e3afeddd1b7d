// What the sync process and the collaboration service send.

#include "fuzz/thrift.h"
#include "messages/dcx.h"
#include "messages/nubo.h"
#include "messages/synclink.h"

#include <QBuffer>

namespace {

// Reads frame after frame until one is not complete. Two whole frames and half of a third end the
// loop at the third read.
void readAsFrames(QByteArray stream)
{
    QBuffer socket(&stream);
    socket.open(QIODevice::ReadOnly);
    synclink::FrameRead read;
    while ((read = synclink::readFrame(socket)).state == synclink::FrameRead::State::Complete) {}
    // What waits for more stays as it arrived.
    if (read.state == synclink::FrameRead::State::Incomplete) {
        // An incomplete frame must consume nothing, or its start would be lost when the rest
        // arrives. Reading again must therefore give the same state and leave the same number of
        // bytes.
        const qint64 left = socket.bytesAvailable();
        fuzz::require(synclink::readFrame(socket).state == synclink::FrameRead::State::Incomplete);
        fuzz::require(socket.bytesAvailable() == left);
    }
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    decodeOneOf<NuboIpcResult, SubscribeDocCollaborativeStatusResult, dcx::SubscribeDocCollaborativeStatusResult,
                synclink::Frame, synclink::Session, dcx::DcxIpcResult, KRpcResponse, BatchQueryUserDataResult,
                CancelStarItemResult, CheckCurrentOnSecretFolderResult, CloudItemsMoveToResult, EnableQuickAccessResult,
                GetCloudFileInfoResult, GetFileStatusResult2022, GetRecentFilesResult, GetUserThumbnailResult,
                QueryQuickAccessStateResult, RenameResult, SetQuickAccessItemResult, SetStarItemResult,
                VerifyQuickAccessItemResult>(input, messages::Protocol::Binary);
    // The same bytes also go through the frame reader, which has to find the frame borders itself.
    readAsFrames(input);
}
