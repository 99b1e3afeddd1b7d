// The calls by which the add-in tells the user or the telemetry something through a document's page.

#include "shell/tyxsubpage.h"

#include "shell/coreapplication.h"
#include "shell/page.h"
#include "shell/windowtoast.h"
#include "widgets/infocollector.h"

namespace {

using StringMap = KZephTyxSubPage::StringMap;
using CallReply = KZephTyxSubPage::CallReply;
using MessageType = KLiteToastWidget::MessageType;

MessageType messageTypeOf(const QString &name)
{
    static const QHash<QString, MessageType> kTypes{
        {"Success", MessageType::Success}, {"Error", MessageType::Error}, {"Wait", MessageType::Waiting}};
    return kTypes.value(name, MessageType::Information);
}

/// A window has one toast at a time. A click on its link comes back as the notice that "callBackStr" names.
void showToast(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    if (!document.page())
        return;
    KLiteToastWidget *toast = makeWindowToast(document.page()->window(), messageTypeOf(args["toastType"]), args["text"],
                                              args["msec"].toInt());
    toast->setDefaultCloseBtnVisible(args["showCloseBtn"] == "true");
    if (args["linkToast"] == "true") {
        toast->setOperationButtonType(KLiteToastWidget::OperationButtonType::Link);
        toast->setOperationButtonText(args["linkText"]);
        QObject::connect(toast, &KLiteToastWidget::operationButtonClicked, &document, [&document, toast, args] {
            document.postNotice(args["callBackStr"], {{"filePath", document.getDocPath()}});
            toast->close();
        });
    }
    showWindowToast(toast);
}

void reportDetailPaneShowEvent(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    DUdInfoC *collector = KCoreApplication::instance()->getDcInfo();
    if (!collector)
        return;
    QHash<QString, QString> fields(args.keyValueBegin(), args.keyValueEnd());
    fields.remove("filePath"); // where a user keeps a file is nobody's business
    fields.insert("integritycheckvalue", document.getFileIcv());
    collector->postGeneralEvent("filetagattribute_show", fields);
}

const bool registered = KZephTyxSubPage::registerCall("showToast", showToast)
                        && KZephTyxSubPage::registerCall("reportDetailPaneShowEvent", reportDetailPaneShowEvent);

} // namespace
