// The answers of the AI service, and the exported document whose pictures are chosen before it goes there.

#include "fuzz/fuzz.h"
#include "services/aicontent.h"
#include "services/aiprotocol.h"

void fuzz::run(const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    kcopilot::KCopilotIpcResult result;
    result.resultMap = {{"data", text}, {"error_code", text}, {"error_message", text}};
    const KAIResponseFileRename answer(result);
    fuzz::require(answer.newFileName == answer.message.full);
    answer.errorCode();

    for (const char *component : {"tyx", "zov", "pdf", "none"})
        ainaming::preprocessContent(text, ainaming::exportRules(component));
}
