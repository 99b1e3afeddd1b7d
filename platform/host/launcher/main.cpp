// The launcher: turns the command line of one of the suite's small tools, or a signed launch link that carries one,
// into the page that stands for that tool, and has the host show it.

#include "runtime/dirs.h"
#include "runtime/guard.h"
#include "runtime/kcc.h"
#include "runtime/settings.h"
#include "widgets/aesencrypt.h"
#include "widgets/logger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>

#include <cstdlib>

namespace {

const QString kScheme = "zulnubo://";
const QString kToolPages = "https://drive.knubo.example/tools";

/// Values stand in a link as they are, without percent-encoding.
QString parameter(const QString &link, const QString &key)
{
    for (const QString &pair : link.mid(kScheme.size()).split('&')) {
        if (pair.startsWith(key + '='))
            return pair.mid(key.size() + 1);
    }
    return {};
}

/// Whether the suite on this machine made the link, and it has not expired.
bool isCertified(const QString &link)
{
    const QString expiry = parameter(link, "expire_time");
    if (!expiry.isEmpty() && expiry.toLongLong() < QDateTime::currentSecsSinceEpoch())
        return false;
    const QString signedText = parameter(link, "cmd") + (expiry.isEmpty() ? QString() : QString('&' + expiry));
    const QByteArray digest = QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Sha256).toBase64();
    const QByteArray key = QByteArray::fromBase64(nxl::kcc::value("zulnubo/ZulProtocolLocalKey").toString().toLatin1());
    QString expected;
    return KAesEncrypt::aesEncryptCBCMode(key, QByteArray::fromBase64(parameter(link, "iv").toLatin1()), digest,
                                          expected)
           && parameter(link, "cert_token") == expected;
}

/// The command of a link that may be followed; empty for any other.
QString commandOf(const QString &link)
{
    static const QHash<QString, QString> kTokenSettings{
        {"/nubodesk /desktopsync", "launchLink/desktopSyncToken"},
        {"/nubodesk /showsyncfolder", "launchLink/showSyncFolderToken"},
    };
    const QString command = QByteArray::fromBase64(parameter(link, "cmd").toLatin1());
    if (!kTokenSettings.contains(command))
        return {};
    const QString token = nxl::KTYXCloudSettings().value(kTokenSettings[command]).toString();
    if (token.isEmpty() || token.compare(parameter(link, "token"), Qt::CaseInsensitive) != 0)
        return {};
    const bool needsCertificate =
        nxl::kcc::value("tyxoffice/plugins/cloudModule/check_zulnubo_certtoken_enable", true).toBool();
    return !needsCertificate || isCertified(link) ? command : QString();
}

/// What the host is to open; empty when the command is refused.
QString addressFor(QStringList command)
{
    if (command.value(1).startsWith(kScheme))
        command = commandOf(command.value(1)).split(' ');
    if (command.value(0) == "/zephcore")
        return command.value(1);
    if (command.value(0) != "/nubodesk"
        || !QStringList{"/desktopsync", "/showsyncfolder", "/tyxbox"}.contains(command.value(1)))
        return {};

    QStringList options;
    for (const QString &option : command.mid(2))
        options.append(option.mid(1).replace(':', '='));
    return kToolPages + command.value(1) + (options.isEmpty() ? QString() : QString('?' + options.join('&')));
}

} // namespace

int main(int argc, char **argv)
{
    KxLoggerLite::takeWriteFailures();
    const QCoreApplication application(argc, argv);
    const QString address = addressFor(application.arguments().mid(1));
    if (address.isEmpty()) {
        KxLoggerLite::writeWarning("zullaunch",
                                   "The command is unknown, or its link is not signed by this installation");
        return EXIT_FAILURE;
    }
    return nxl::guard::KProcess::StartDetach(nxl::dirs::launchExePath(), {"/zephcore", address}) ? EXIT_SUCCESS
                                                                                                 : EXIT_FAILURE;
}
