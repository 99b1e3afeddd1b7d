// The command strings of the host's pages, one a line, through the export and as far as their answers.

#include "fuzz/fuzz.h"
#include "messages/nubo.h"
#include "support/linkedaddin.h"
#include "support/suite.h"

namespace {

constexpr int kMostCommands = 3;

test::Suite *makeSuite()
{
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

    // A new add-in for each input, so that no input is refused for following another too soon.
    const test::LinkedAddin addin;
    const QObject page;
    for (const QByteArray &command : input.split('\n').mid(0, kMostCommands)) {
        addin->respondToCommand(command, &page);
        test::settle();
    }
    // No call stays open into the next input.
    for (const test::Request &request : suite->proxy().requests())
        suite->proxy().replyRefusal(request);
    test::settle();
    suite->proxy().clearRequests();
}
