// The web API's answers about companies, their packages and banners, and about a file that may be co-edited.

#include "fuzz/fuzz.h"
#include "services/enterpriseanswers.h"
#include "services/quonhandlers.h"
#include "widgets/jsonhelper.h"

using namespace enterprise;

void fuzz::run(const QByteArray &input)
{
    const QJsonObject answer = JsonHelper::convertByteArrayToQJson(input);
    KEnterprisePackageInfo package;
    mergePackage(answer, "7", package);
    for (const QJsonValue entry : answer["data"].toArray()) {
        spacePackage(entry.toObject());
        fileLimitPackage(entry.toObject());
    }
    promoValues(answer, "text");
    minimumAmount(answer["data"].toArray(), "pro");
    KCloudTagPanelPolicy policy;
    fuzz::require(mergePolicy(answer, policy) == !answer["data"].toArray().isEmpty());

    KNuboDlgQuon::KQuonGetFileInfoV5Handler::parseCollaborationSwitch(input);
}
