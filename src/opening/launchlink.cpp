#include "opening/launchlink.h"

#include "core/textcompare.h"

#include "runtime/kcc.h"
#include "widgets/aesencrypt.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kAesBlockSize = 16;

/// The length of the suite's scheme that `link` starts with; 0 when it starts with none.
int schemeLength(const QString &link)
{
    for (const char *name : {"zulnubo://", "zullink://", "zulapp://"}) {
        const QLatin1String scheme(name);
        if (link.startsWith(scheme, Qt::CaseInsensitive))
            return scheme.size();
    }
    return 0;
}

QString signedLink(const QString &link, qint64 expireTime)
{
    const QString cmd = getLaunchLinkQueryValue(link, "cmd");
    const QString expire = expireTime > 0 ? QString::number(expireTime) : QString();
    QString fields;
    if (!expire.isEmpty())
        fields += QString("&expire_time=%1").arg(expire);

    QByteArray iv;
    const QString token =
        KAesEncrypt::generateAesKey(iv, kAesBlockSize) ? computeCertToken(cmd, expire, iv) : QString();
    if (!token.isEmpty()) {
        // The receiver reads these values as they stand, so nothing is percent-encoded.
        fields += QString("&cert_token=%1").arg(token);
        fields += "&cert_type=local";
        fields += QString("&iv=%1").arg(QString::fromLatin1(iv.toBase64()));
    }
    // A closing "/" belongs to no value: the fields go before it, or the last value would read differently.
    return link.endsWith('/') ? link.chopped(1) + fields + '/' : link + fields;
}

} // namespace

QString appendLaunchLinkCertToken(const QString &text, qint64 expireTime)
{
    if (!isCertTokenEnabled() || text.contains("cert_token="))
        return text;

    QStringList parts = text.split(' ');
    const auto link = std::find_if(parts.begin(), parts.end(), isLaunchLink);
    if (link == parts.end() || !equalsAnyCase(getLaunchLinkQueryValue(*link, "type"), "zullaunch"))
        return text;

    *link = signedLink(*link, expireTime);
    return parts.join(' ');
}

bool isCertTokenEnabled()
{
    static const bool enabled =
        nxl::kcc::flushRead("tyxoffice/plugins/cloudModule/check_zulnubo_certtoken_enable", true).toBool();
    return enabled;
}

bool isLaunchLink(const QString &part)
{
    return schemeLength(part) > 0;
}

QString getLaunchLinkQueryValue(const QString &link, const QString &key)
{
    if (key.isEmpty())
        return {};

    QString query = QString(link).replace(":////", "://");
    query.remove(0, schemeLength(query));
    if (query.endsWith('/'))
        query.chop(1);

    const QString prefix = key + '=';
    for (const QString &parameter : query.split('&')) {
        if (parameter.startsWith(prefix, Qt::CaseInsensitive))
            return parameter.mid(prefix.size());
    }
    return {};
}

QString computeCertToken(const QString &cmd, const QString &expire, const QByteArray &iv)
{
    if (cmd.isEmpty())
        return {};

    const QString keyText = nxl::kcc::flushRead("zulnubo/ZulProtocolLocalKey", QString()).toString();
    const QByteArray key = QByteArray::fromBase64(keyText.toLatin1());
    if (key.size() != kAesBlockSize)
        return {};

    const QString signedText = expire.isEmpty() ? cmd : QString(cmd + '&' + expire);
    const QByteArray digest = QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Sha256).toBase64();
    QString token;
    return KAesEncrypt::aesEncryptCBCMode(key, iv, digest, token) ? token : QString();
}
