// The command strings of the host's pages, through the export and as far as their answers.

#include "fuzz/fuzz.h"
#include "messages/nubo.h"
#include "support/config.h"
#include "support/linkedaddin.h"
#include "support/suite.h"

namespace {

constexpr int kInputsPerAddin = 500;

test::Suite *makeSuite()
{
    // No input is to be refused for following another too soon.
    test::setPluginSetting("knubodlg/requestQuickAccessMinInterval", -1);

    auto *suite = new test::Suite(test::Suite::NoWindow);
    test::ScriptedProxy &proxy = suite->proxy();

    QueryQuickAccessStateResult state;
    state.enabled = true;
    proxy.answer("queryQuickAccessState", state);
    proxy.answer("verifyQuickAccessItem", VerifyQuickAccessItemResult());
    proxy.on("setQuickAccessItem", [&proxy](const test::Request &request) {
        const auto arg = request.as<tyx::nubo::SetQuickAccessItemArg>();
        SetQuickAccessItemResult result;
        result.item.fileId = arg.fileId;
        result.item.groupId = arg.groupId;
        result.item.type = arg.type;
        result.item.url = arg.url;
        result.item.extraParam = {{"APPID", arg.appId}};
        proxy.reply(request, result);
    });
    return suite;
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    static test::Suite *const suite = makeSuite();
    static auto *const addin = new test::LinkedAddin;
    if (static int inputs = 0; ++inputs % kInputsPerAddin == 0) {
        addin->free();
        addin->init();
    }

    const QObject page;
    if (!(*addin)->respondToCommand(input, &page))
        return;
    test::settle();

    // No call stays open into the next input.
    for (const test::Request &request : suite->proxy().requests())
        suite->proxy().replyRefusal(request);
    test::settle();
    suite->proxy().clearRequests();
}
