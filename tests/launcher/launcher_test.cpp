#include "opening/launchlink.h"
#include "runtime/sampleconfiguration.h"
#include "runtime/settings.h"
#include "support/testing.h"

#include <QFile>
#include <QProcess>

namespace {

/// Runs the launcher in an installation whose host only writes down its arguments, and answers those.
QByteArray launch(const QStringList &arguments)
{
    const QString record = test::homePath("install/knubo-host.args");
    QFile::remove(record);
    const QString host = test::writeFile(test::homePath("install/knubo-host"),
                                         "#!/bin/sh\necho \"$2\" > \"$0.new\" && mv \"$0.new\" \"$0.args\"\n");
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KNUBO_INSTALL_DIR", test::homePath("install"));
    QProcess launcher;
    launcher.setProcessEnvironment(environment);
    launcher.start(test::installPath("zullaunch.exe"), arguments);
    EXPECT_TRUE(launcher.waitForFinished());
    if (launcher.exitCode() != 0)
        return "refused";
    EXPECT_TRUE(test::waitUntil([&] { return QFile::exists(record); }));
    return test::readFile(record).trimmed();
}

TEST(Launcher, FollowsOnlyLinksThatThisInstallationSigned)
{
    nxl::installSampleConfiguration();
    const auto linkFor = [](const QByteArray &command) -> QString {
        return "zulnubo://type=zullaunch&cmd=" + command.toBase64(QByteArray::OmitTrailingEquals)
               + "&token=" + nxl::KTYXCloudSettings().value("launchLink/desktopSyncToken").toString();
    };
    const QString link = linkFor("/nubodesk /desktopsync");

    EXPECT_EQ(launch({"/nubodesk", appendLaunchLinkCertToken(link, 0)}),
              "https://drive.knubo.example/tools/desktopsync");
    EXPECT_EQ(launch({"/nubodesk", "/tyxbox", "/radarid:2"}), "https://drive.knubo.example/tools/tyxbox?radarid=2");

    const QString expired = appendLaunchLinkCertToken(link, 1);
    const QString otherCommand = appendLaunchLinkCertToken(linkFor("/nubodesk /showsyncfolder"), 0);
    for (const QString &refused : {link, expired, otherCommand})
        EXPECT_EQ(launch({"/nubodesk", refused}), "refused") << qPrintable(refused);
    EXPECT_EQ(test::logged("link is not signed by this installation"), 3);
}

} // namespace
