#pragma once

#include <QJsonObject>
#include <QVariantMap>

#include <chrono>

namespace aiservice {

enum Error : int {
    Offline = 500000001,
    BadRequest = 500400001,
    UnknownUpload = 500404001,
    DamagedUpload = 500409001,
    NothingToName = 500426403,
};

struct Answer
{
    QVariantMap result;
    std::chrono::milliseconds delay{0};
};

Answer serve(const QString &apiPath, const QJsonObject &request);

} // namespace aiservice
