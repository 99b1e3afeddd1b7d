#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace webapi {

struct Answer
{
    QByteArray result;               ///< an encoded quonapi::QuonApiResult
    std::chrono::milliseconds delay; ///< how long the service takes to give it
};

/// Answers one call from the cloud folder. Its description can make a call go wrong: "offline" fails them all, and
/// under the API's name "failures" holds a QNetworkReply::NetworkError and "delays" a number of milliseconds.
/// A file's own entries come first. A delay beyond the request's time-out ends in a time-out.
Answer serve(const QString &apiName, const QByteArray &encodedArg);

} // namespace webapi
