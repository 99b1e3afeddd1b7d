#include "services/aicontent.h"
#include "services/aiprotocol.h"
#include "services/copilotrequestproxy.h"
#include "support/testing.h"
#include "widgets/jsonhelper.h"

#include <QBuffer>
#include <QImage>

using JsonHelper::convertQJsonToString;
using JsonHelper::convertStringToQJson;

namespace {

QJsonObject picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QBuffer png;
    image.save(&png, "PNG");
    return {{"data", QString(png.data().toBase64())}};
}

TEST(AIProtocol, ARenameIsBilledUnderItsOwnValuesWhateverTheCallerSet)
{
    KAIRequestFileRename request;
    request.productName = "other";
    request.component = "ygo";
    request.fileName = "Book1";
    request.uploadFileId = "f1";

    EXPECT_EQ(convertQJsonToString(request.toJson()), convertQJsonToString(convertStringToQJson(R"({
        "file_name": "Book1", "upload_file_id": "f1",
        "business_info": {
            "billing_info": {"product_name": "quarotyx-copilotchat-pc", "intention_code": "tyx_ygo_yavi_filenaming"},
            "audit_info": {"scene": "ai_filenaming", "from": "AI_TYX_FILENAMING"}},
        "session_info": {"session_id": "", "message": {"role": "", "content_type": "", "content": ""}, "refs": [],
                         "attr": {"id": "", "version": 0, "type": "", "metadata": {}}}})")));
}

TEST(AIProtocol, OptionsCarryOnlyWhatIsSet)
{
    KCopilotRequestOptions options;
    EXPECT_EQ(convertQJsonToString(options.toJson()), R"({"use_sse":false})");
    options.useHttp = 0;
    options.apiPath = "/a";
    EXPECT_EQ(convertQJsonToString(options.toJson()), R"({"api_path":"/a","use_http":false,"use_sse":false})");
}

TEST(AIProtocol, AnAnswerIsReadWhateverItsTypes)
{
    using Status = KAIResponseFileRename::StreamStatus;
    const KAIResponseFileRename answer({0, {{"error_code", "12"}, {"data", R"({
        "stream_status": "DONE", "prompt_data": 7, "message_data": {"content": {"full": "Plan"}},
        "session_data": {"status": 4, "created_at": 5000000000.9, "expire_at": 1e300}})"}}});
    EXPECT_EQ(answer.errorCode(), 12);
    EXPECT_EQ(answer.newFileName, "Plan");
    EXPECT_EQ(answer.streamStatus, Status::Done);
    EXPECT_EQ(answer.session.status, 0);
    EXPECT_EQ(answer.session.createdAt, 5'000'000'000);
    EXPECT_EQ(answer.session.expireAt, 0);

    EXPECT_EQ(KAIResponseFileRename({0, {{"data", "<html>"}}}).streamStatus, Status::Unknown);
}

TEST(AIContent, KeepsOnlyTheFirstReadablePicturesOfSomeSize)
{
    const QJsonArray medias{
        picture(13, 20), picture(14, 14), QJsonObject{{"data", "bm8="}}, picture(20, 13), 5, picture(15, 15),
        picture(16, 16), picture(17, 17)};
    const auto filtered = [&](const QString &component) {
        const QString content = convertQJsonToString({{"text", "Plan"}, {"medias", medias}});
        return convertStringToQJson(ainaming::preprocessContent(content, ainaming::exportRules(component)));
    };

    const QJsonArray firstThree{picture(14, 14), picture(15, 15), picture(16, 16)};
    EXPECT_TRUE(filtered("tyx") == (QJsonObject{{"text", "Plan"}, {"medias", firstThree}}));
    EXPECT_EQ(filtered("pdf")["medias"].toArray().size(), 4);
}

} // namespace
