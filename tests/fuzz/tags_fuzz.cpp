// The sync process's answers about a document's tags: the file's own, and those of the folder that holds it.

#include "core/finalfiletag.h"
#include "core/onlinemodetag.h"
#include "fuzz/fuzz.h"
#include "support/clock.h"
#include "support/suite.h"

void fuzz::run(const QByteArray &input)
{
    static test::Suite *const suite = new test::Suite(test::Suite::NoWindow);
    test::ScriptedProxy &proxy = suite->proxy();
    // The first line is the status that the answers give; the rest, their JSON.
    const QString text = QString::fromUtf8(input);
    const test::Values answer{
        {"response", text.section('\n', 1)}, {"result", "ok"}, {"status", text.section('\n', 0, 0)}};
    for (const char *method : {"batchQueryFilesTags", "getFileInfoV5", "getShareFolderMultiEditState"})
        proxy.answer(method, answer);

    KZephDocFinalFileTag finalTag;
    KZephDocOnlineModeTag onlineTag;
    finalTag.startCheckFinalFileTag(1, "501");
    onlineTag.startCheckOnlineModeTag(1, "501", "/a/Plan.docx", {});
    onlineTag.startCheckOnlineModeGroupTag(nullptr, 1, "501", "/a/Plan.docx", {});
    test::settle();
    proxy.clearRequests();
}
