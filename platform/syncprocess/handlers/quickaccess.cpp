// Each account's Quick Access list: "quickAccess/<user id>" in the description, with "enabled" and "items".

#include "messages/nubo.h"
#include "syncprocess/handler.h"

#include <QJsonArray>

#include <algorithm>

namespace syncprocess {
namespace {

using namespace tyx::nubo;

constexpr char kTypeFile[] = "file";
constexpr char kTypeApp[] = "app";

// Both settings lie under the id of the account signed in at the moment of the call, so each
// account has a list and a switch of its own.
QString accountKey(const QString &name)
{
    return "quickAccess/" + service().account().id + '/' + name;
}

// A value that was never stored reads as false, so Quick Access is off until `enableQuickAccess`
// has run for the account.
bool isEnabled()
{
    return service().cloud().description().value(accountKey("enabled")).toBool();
}

// Empty when nothing was pinned yet, as a missing value converts to an empty array.
QJsonArray pinnedItems()
{
    return service().cloud().description().value(accountKey("items")).toArray();
}

bool isPinned(const QString &type, const QString &key)
{
    const QJsonArray items = pinnedItems();
    // Type and key must both match: an app and a file that happen to share a key are two different
    // items.
    return std::any_of(items.begin(), items.end(),
                       [&](const QJsonValue &item) { return item["type"] == type && item["key"] == key; });
}

/// What tells an item from the others of its type.
std::string keyOf(const SetQuickAccessItemArg &item)
{
    if (item.type == kTypeFile)
        return item.fileId;
    // Types other than file and app are told apart by their URL.
    return item.type == kTypeApp ? item.appId : item.url;
}

/// Pinning an item again changes nothing.
bool store(const SetQuickAccessItemArg &item)
{
    const QString type = QString::fromStdString(item.type);
    const QString key = QString::fromStdString(keyOf(item));
    // The stored entry stays as it is, with its old title, URL and place in the list, and the
    // caller is told of success.
    if (isPinned(type, key))
        return true;

    QJsonArray items = pinnedItems();
    // The newest item comes first: pinning A and then B stores B, A. `listQuickAccessFiles` keeps
    // that order.
    items.prepend(QJsonObject{{"type", type},
                              {"key", key},
                              {"title", QString::fromStdString(item.title)},
                              {"url", QString::fromStdString(item.url)}});
    return service().cloud().description().setValue(accountKey("items"), items);
}

// Answers with a full result instead of failing the call, so that the caller gets the reason in
// words beside the state.
void refuse(const Call &call, int state, const std::string &message)
{
    SetQuickAccessItemResult result;
    result.state = state;
    result.message = message;
    call.reply(result);
}

/// Offline, it answers what it knew last.
void queryQuickAccessState(const Call &call, const QueryQuickAccessStateArg &)
{
    QueryQuickAccessStateResult result;
    result.enabled = isEnabled();
    result.fromCache = service().cloud().isOffline();
    result.state = result.fromCache ? kStateOffline : messages::kStateOk;
    call.reply(result);
}

void enableQuickAccess(const Call &call, const EnableQuickAccessArg &)
{
    // The broadcast comes after the setting is stored, so listeners hear nothing of a change that
    // was not kept.
    if (!service().cloud().description().setValue(accountKey("enabled"), true))
        return call.fail();
    service().broadcast("quickAccessEnableStatusChange", "true");
    call.reply(EnableQuickAccessResult());
}

void setQuickAccessItem(const Call &call, const SetQuickAccessItemArg &arg)
{
    if (!isEnabled())
        return refuse(call, messages::kStateFailed, "Quick Access is switched off");
    const auto file = service().cloud().file(QString::fromStdString(arg.fileId));
    // The lookup above runs for every type, but only a file item depends on its outcome.
    if (arg.type == kTypeFile && !file)
        return refuse(call, kStateFileNotFound, "the file does not exist");
    if (!store(arg))
        return refuse(call, messages::kStateFailed, "the list could not be saved");

    SetQuickAccessItemResult result;
    result.item.fileId = arg.fileId;
    result.item.groupId = arg.groupId;
    // A pinned file is answered with its name in the cloud, other items with the title the caller
    // sent.
    result.item.name = file && arg.type == kTypeFile ? file->name().toStdString() : arg.title;
    result.item.type = arg.type;
    result.item.url = arg.url;
    if (arg.type == kTypeApp)
        result.item.extraParam["appId"] = arg.appId;
    call.reply(result);
}

// `key` has to be what `keyOf` yields for the type: a file id, an app id or a URL. A missing item
// is a normal answer with `verified` false.
void verifyQuickAccessItem(const Call &call, const VerifyQuickAccessItemArg &arg)
{
    VerifyQuickAccessItemResult result;
    result.verified = isPinned(QString::fromStdString(arg.type), QString::fromStdString(arg.key));
    call.reply(result);
}

/// The ids of the pinned cloud files, for the start page.
void listQuickAccessFiles(const Call &call)
{
    const QJsonArray items = pinnedItems();
    QStringList fileIds;
    for (const QJsonValue &item : items) {
        // For this type the key is the file id, so it can be handed out as it is.
        if (item["type"] == kTypeFile)
            fileIds.append(item["key"].toString());
    }
    call.replyList(fileIds);
}

const Handlers handlers{
    {"queryQuickAccessState", queryQuickAccessState, Needs::SignIn},
    {"enableQuickAccess", enableQuickAccess},
    {"setQuickAccessItem", setQuickAccessItem},
    {"verifyQuickAccessItem", verifyQuickAccessItem},
    {"listQuickAccessFiles", listQuickAccessFiles, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
