#include "support/outside.h"
#include "support/testing.h"

#include "runtime/guard.h"
#include "runtime/zullite.h"

using nxl::guard::KProcess;

TEST(Guard, OnlyWebAndMailAddressesAreOpened)
{
    const QStringList accepted{"https://drive.example/p/1?a=b", "http://drive.example", "mailto:help@drive.example"};
    const QStringList refused{"", "file:///bin/sh", "javascript:alert(1)", "https://", "/bin/sh", "mailto:"};
    for (const QString &url : accepted + refused)
        EXPECT_EQ(zullite::gotoUri(url), accepted.contains(url)) << qPrintable(url);
    EXPECT_EQ(test::openedUrls(), accepted);
}

TEST(Guard, ExploringShowsFoldersAndNeverOpensAFile)
{
    const QString file = test::writeFile(test::homePath("documents/run.sh"), "");
    EXPECT_FALSE(nxl::guard::exploreTo(file, false));
    EXPECT_TRUE(nxl::guard::exploreTo(file, true));
    EXPECT_EQ(test::openedUrls(), QStringList{"file://" + test::homePath("documents")});
}

TEST(Guard, ProgramsLieInTheInstallationAndGetTheirArgumentsAsTheyAre)
{
    KProcess::StartDetach("./addons/tool", {});
    EXPECT_EQ(test::launches().value(0).program, QDir::cleanPath(test::installPath("addons/tool")));

    test::allowLaunches();
    EXPECT_FALSE(KProcess::StartDetach("touch", {"x"}, test::homePath()));
    EXPECT_TRUE(KProcess::StartDetach(QStandardPaths::findExecutable("touch"), {"a; b $HOME"}, test::homePath()));
    EXPECT_TRUE(test::waitUntil([] { return QFile::exists(test::homePath("a; b $HOME")); }));
}
