#include "opening/launchlink.h"

#include "runtime/kcc.h"
#include "support/testing.h"

#include <QCryptographicHash>
#include <QProcess>

namespace {

const QByteArray kKey = "0123456789abcdef";
const QString kLink = "zulnubo://type=ZulLaunch&source=docLabel&cmd=syncFolder";

void provideKey(const QByteArray &key)
{
    nxl::kcc::setValue("zulnubo/ZulProtocolLocalKey", QString(key.toBase64()));
}

QByteArray decryptedToken(const QString &link)
{
    const auto bytesOf = [&](const char *key) {
        return QByteArray::fromBase64(getLaunchLinkQueryValue(link, key).toLatin1());
    };
    QProcess openssl;
    openssl.start("openssl", {"enc", "-d", "-aes-128-cbc", "-K", kKey.toHex(), "-iv", bytesOf("iv").toHex()});
    openssl.write(bytesOf("cert_token"));
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished());
    return openssl.readAllStandardOutput();
}

QByteArray digestOf(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64();
}

TEST(LaunchLink, TheTokenDecryptsToTheDigestOfCommandAndExpiry)
{
    provideKey(kKey);

    const QStringList parts = appendLaunchLinkCertToken("/open  " + kLink + " " + kLink, 0).split(' ');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts[2].startsWith(kLink + "&cert_token="));
    EXPECT_EQ(getLaunchLinkQueryValue(parts[2], "cert_type"), "local");
    EXPECT_EQ(decryptedToken(parts[2]), digestOf("syncFolder"));
    EXPECT_EQ(parts[3], kLink);

    const QString expiring = appendLaunchLinkCertToken(kLink, 1700);
    EXPECT_TRUE(expiring.startsWith(kLink + "&expire_time=1700&cert_token="));
    EXPECT_EQ(decryptedToken(expiring), digestOf("syncFolder&1700"));
    EXPECT_NE(getLaunchLinkQueryValue(expiring, "iv"), getLaunchLinkQueryValue(parts[2], "iv"));
}

TEST(LaunchLink, ASignedLinkKeepsItsClosingSlashAndItsCommand)
{
    provideKey(kKey);
    const QString link = appendLaunchLinkCertToken(kLink + '/', 1700);
    EXPECT_TRUE(link.startsWith(kLink + "&expire_time=1700&cert_token=")) << link.toStdString();
    EXPECT_TRUE(link.endsWith('/')) << link.toStdString();
    EXPECT_EQ(getLaunchLinkQueryValue(link, "cmd"), "syncFolder");
    EXPECT_EQ(getLaunchLinkQueryValue(link, "iv").size(), 24);
    EXPECT_EQ(decryptedToken(link), digestOf("syncFolder&1700"));
}

TEST(LaunchLink, LeavesOtherTextsAlone)
{
    provideKey(kKey);
    for (const QString &text : QStringList{"no   link", "zulapp://type=zullaunch", kLink + "&cert_token=x",
                                           "zullink://type=other&cmd=a " + kLink}) {
        EXPECT_EQ(appendLaunchLinkCertToken(text, 0), text);
    }
}

TEST(LaunchLink, StaysUnsignedWithoutASoundKey)
{
    for (const QByteArray &key : {QByteArray(), kKey.left(15), QByteArray(kKey + 'g')}) {
        provideKey(key);
        EXPECT_EQ(appendLaunchLinkCertToken(kLink, 5), kLink + "&expire_time=5");
    }
}

TEST(LaunchLink, StaysUnsignedWhenSwitchedOff)
{
    provideKey(kKey);
    nxl::kcc::setValue("tyxoffice/plugins/cloudModule/check_zulnubo_certtoken_enable", false);
    EXPECT_EQ(appendLaunchLinkCertToken(kLink, 5), kLink);
}

TEST(LaunchLink, ReadsParametersOfEveryFormOfLink)
{
    EXPECT_EQ(getLaunchLinkQueryValue("ZULAPP:////Type=a&cmd=b=c/", "type"), "a");
    EXPECT_EQ(getLaunchLinkQueryValue("ZULAPP:////Type=a&cmd=b=c/", "cmd"), "b=c");
    EXPECT_EQ(getLaunchLinkQueryValue("zullink://subtype=a&=b", "type"), "");
    EXPECT_EQ(getLaunchLinkQueryValue("zullink://subtype=a&=b", ""), "");
}

} // namespace
