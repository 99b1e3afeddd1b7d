#include "opening/drivefileinfogetter.h"

#include "support/suite.h"

TEST(DriveFileInfoGetter, EachAnswerFindsItsOwnDocument)
{
    test::Suite suite;
    KDriveLocalFileCloudInfoGetter getter;
    QSignalSpy answers(&getter, &KDriveLocalFileCloudInfoGetter::getCloudInfoFinished);

    getter.getCloudInfo(0, "/drive/None.docx");
    getter.getCloudInfo(1, "/drive/One.docx");
    getter.getCloudInfo(2, "/drive/Two.docx");
    const QList<test::Request> requests = suite.proxy().requests("getFileInfoByFilePath");
    ASSERT_EQ(requests.size(), 2);

    suite.proxy().reply(requests[1], {{"fileid", "502"}, {"filename", "Two.docx"}});
    suite.proxy().replyRefusal(requests[0]);
    test::settle();
    EXPECT_THAT(answers, testing::ElementsAre(QVariantList({2, "502", "", "Two.docx"}), QVariantList({1, "", "", ""})));
}
