// What may be done with a file that is being opened: the company's edit policy, the review, and asking to download.

#include "os/filemapping.h"
#include "syncprocess/downloadtask.h"
#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

#include <QUuid>

#include <cstring>

namespace syncprocess {
namespace {

constexpr int kHighRisk = 2;
/// The host reads a block as soon as it has its name.
constexpr std::chrono::minutes kSharedMemoryLife{1};

/// The file that the call names. Without one the call has failed.
std::optional<cloud::File> fileOf(const Call &call)
{
    const std::optional<cloud::File> file = service().cloud().file(call.argument("fileId"));
    if (!file)
        call.fail(kStateFileNotFound);
    return file;
}

bool allows(const cloud::File &file, const char *right)
{
    return file.allows(service().account().id, right);
}

void getFileLocalEditCheck(const Call &call)
{
    if (const auto file = fileOf(call)) {
        const QJsonObject policy{{"allow", allows(*file, "read")},
                                 {"mode", file->staysInCache(service().account().id) ? "cache" : "local"},
                                 {"print", allows(*file, "print")}};
        call.reply({{"response", JsonHelper::convertQJsonToString(policy)}});
    }
}

void openFileToShareMemory(const Call &call)
{
    // Only a copy that the cache knows: what came into memory for it, else what lies on the disk.
    const QString path = call.argument("filePath");
    std::optional<QByteArray> content;
    if (service().cache().copyAt(path)) {
        content = DownloadTask::takeFromMemory(path);
        if (!content)
            content = cloud::readFile(path);
    }
    if (!content)
        return call.fail(kStateFileNotFound);

    const QString name = "document-" + QUuid::createUuid().toString(QUuid::Id128);
    const std::shared_ptr mapping = os::FileMapping::create(name, content->size(), os::Access::ReadWrite);
    const auto view = mapping ? mapping->map(os::Access::ReadWrite) : nullptr;
    if (!view)
        return call.fail();
    std::memcpy(view->data(), content->constData(), size_t(content->size()));

    auto *keeper = new QTimer(&service());
    QObject::connect(keeper, &QTimer::timeout, keeper, [keeper, mapping] { keeper->deleteLater(); });
    keeper->start(kSharedMemoryLife);
    call.reply({{"shmId", name}});
}

void getCloudFileCreator(const Call &call)
{
    if (const auto file = fileOf(call))
        call.reply({{"fileId", file->id}, {"id", file->ownerId()}});
}

void getAppealStatus(const Call &call)
{
    if (const auto file = fileOf(call)) {
        const int level = downloadConditions(*file)["riskLevel"].toInt(kHighRisk);
        call.reply({{"fileId", file->id}, {"level", QString::number(level)}});
    }
}

/// Empty when the account may ask.
QString whyNoApproval(const cloud::File &file)
{
    if (!file["takesRequests"].toBool(true))
        return QObject::tr("The owner takes no download requests for this file");
    if (file["downloadRequests"].toObject().contains(service().account().id))
        return QObject::tr("Your request is still waiting for an answer");
    return {};
}

void filePermissionApproval(const Call &call)
{
    if (const auto file = fileOf(call)) {
        const QString reason = whyNoApproval(*file);
        call.reply({
            {"response", JsonHelper::convertQJsonToString({{"allow", reason.isEmpty()}, {"fail_reason", reason}})},
            {"fileId", file->id},
            {"cid", service().cloud().group(file->groupId()).companyId()},
        });
    }
}

void checkCoopFileStatus(const Call &call)
{
    if (const auto file = fileOf(call))
        call.reply({{"joinable", allows(*file, "download") && allows(*file, "update") ? "true" : "false"}});
}

const Handlers handlers{
    {"getFileLocalEditCheck", getFileLocalEditCheck},   {"openFileToShareMemory", openFileToShareMemory, Needs::SignIn},
    {"getCloudFileCreator", getCloudFileCreator},       {"getCloudFileHUxenAppealStatus", getAppealStatus},
    {"filePermissionApproval", filePermissionApproval}, {"checkCoopFileStatus", checkCoopFileStatus},
};

} // namespace
} // namespace syncprocess
