// The list of sync folders that the sync process leaves in the account's cache folder.

#include "cooperation/lookuptasks.h"
#include "fuzz/fuzz.h"
#include "support/config.h"
#include "support/files.h"
#include "support/suite.h"

using SACooperation::KCheckIsSyncFolderFileTask;

void fuzz::run(const QByteArray &input)
{
    [[maybe_unused]] static test::Suite *const suite = [] {
        test::setCloudSetting("usercenter/1001/cacheFileRoot", test::homePath("cache"));
        return new test::Suite(test::Suite::NoWindow);
    }();
    test::writeFile(test::homePath("cache/syncfolderInfo.xml"), input);
    test::writeFile(test::homePath("cache/companysyncfolderInfo.xml"), input);
    for (const bool company : {false, true})
        KCheckIsSyncFolderFileTask("/On/a.docx", company).run();
}
