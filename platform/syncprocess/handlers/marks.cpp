// Stars and label tags.

#include "messages/nubo.h"
#include "syncprocess/dialog.h"
#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace syncprocess {
namespace {

constexpr char kStarred[] = "starred";
constexpr char kLabels[] = "labels";
constexpr char kStarTagId[] = "1";
constexpr int kFirstLabelId = 1000;

bool isStarred(const QString &fileId)
{
    return service().cloud().file(fileId).value_or(cloud::File())[kStarred].toBool();
}

void setStar(const Call &call, const QString &fileId, bool starred)
{
    if (!service().cloud().updateFile(fileId, {{kStarred, starred}}))
        return call.fail(kStateFileNotFound);
    call.reply();
}

void setStarItem(const Call &call, const tyx::nubo::SetStarItemArg &arg)
{
    const QString fileId = QString::fromStdString(arg.fileId);
    if (!isStarred(fileId))
        return setStar(call, fileId, true);
    SetStarItemResult result;
    result.state = messages::kStateFailed;
    result.resultMap["resultStr"] = "tagItemAlreadyExist";
    call.reply(result);
}

void cancelStarItem(const Call &call, const tyx::nubo::CancelStarItemArg &arg)
{
    setStar(call, QString::fromStdString(arg.fileId), false);
}

void toggleStar(const Call &call)
{
    setStar(call, call.argument("fileId"), !isStarred(call.argument("fileId")));
}

void getStarItemInfo(const Call &call)
{
    QJsonObject items;
    for (const QString &fileId : call.argument("fileids").split(',')) {
        if (call.argument("tagid") == kStarTagId && isStarred(fileId))
            items.insert(fileId, QJsonObject{{"tagid", kStarTagId}});
    }
    call.reply({{"response", JsonHelper::convertQJsonToString({{"item_map", items}})}});
}

void queryFileUserTag(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);
    QJsonArray tags;
    for (const QJsonValue title : (*file)[kLabels].toArray())
        tags.append(QJsonObject{{"tag_id", QString::number(kFirstLabelId + tags.size())}, {"title", title}});
    QJsonArray lists;
    lists.append(tags);
    call.replyText(JsonHelper::convertQJsonToString({{"result", lists}}));
}

void showLabelTagsDlg(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);

    auto *window = new Dialog(Service::tr("Labels"));
    auto *field = new QLineEdit((*file)[kLabels].toVariant().toStringList().join(", "));
    window->addText(Service::tr("The labels of \"%1\", separated by commas.").arg(file->name()));
    window->addField(kLabels, field);
    QObject::connect(window->addMainButton(Service::tr("Save")), &QAbstractButton::clicked, window, [=] {
        QJsonArray labels;
        for (const QString &label : field->text().split(',')) {
            if (!label.trimmed().isEmpty())
                labels.append(label.trimmed());
        }
        if (service().cloud().updateFile(file->id, {{kLabels, labels}}))
            window->accept();
    });
    window->addCloseButton(Service::tr("Cancel"));
    window->show();
    call.reply();
}

const Handlers handlers{
    {"setStarItem", setStarItem},
    {"cancelStarItem", cancelStarItem},
    {"toggleStar", toggleStar},
    {"getStarItemInfo", getStarItemInfo},
    {"queryFileUserTag", queryFileUserTag},
    {"showLabelTagsDlg", showLabelTagsDlg},
};

} // namespace
} // namespace syncprocess
