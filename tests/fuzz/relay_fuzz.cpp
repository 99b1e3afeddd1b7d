// The notices of another device that relays a document.

#include "fuzz/fuzz.h"
#include "loading/relaynotice.h"

using namespace loading;

namespace {

void readMessage(const QJsonObject &message)
{
    if (RelayResult result; parseRelayResult(result, message))
        truncated(result.result);
    if (RelayProgress progress; parseRelayProgress(progress, message))
        truncated(progress.progress);
    if (RelayError error; parseRelayError(error, message["data"].toObject()))
        truncated(error.file.ftype);
    if (RelayDocStatus status; parseRelayDocStatus(status, message["data"].toObject()))
        truncated(status.status);
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    // What is no notice is tried as the message inside one, which spares the search the base64 around it.
    const QJsonObject object = parseJsonObject(input, "notice");
    RelayNotice notice;
    readMessage(parseRelayData(notice, object) ? parseJsonObject(innerText(notice), "message") : object);
}
