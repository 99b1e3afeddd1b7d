// A text that holds a launch link of the suite, as another program hands it over, and the signature added to it.

#include "fuzz/fuzz.h"
#include "opening/launchlink.h"
#include "runtime/kcc.h"

namespace {

constexpr qint64 kExpireTime = 1767225600;

void signAndRead(const QString &text, qint64 expireTime)
{
    const QString result = appendLaunchLinkCertToken(text, expireTime);
    const QStringList before = text.split(' ');
    const QStringList after = result.split(' ');
    fuzz::require(after.size() == before.size());
    for (int index = 0; index < before.size(); ++index) {
        if (after[index] == before[index])
            continue;
        // Only the link is signed, by parameters that follow its own.
        const bool closed = before[index].endsWith('/');
        fuzz::require(isLaunchLink(before[index]) && after[index].startsWith(before[index].chopped(closed ? 1 : 0)));
        fuzz::require(after[index].endsWith('/') == closed);
        const bool hasCommand = !getLaunchLinkQueryValue(before[index], "cmd").isEmpty();
        fuzz::require(getLaunchLinkQueryValue(after[index], "cert_token").isEmpty() != hasCommand);
        // Reading turns any ":////" into "://", and so sees values differently that hold such slashes.
        if (before[index].count(":/") > 1)
            continue;
        for (const char *key : {"cmd", "type"})
            fuzz::require(getLaunchLinkQueryValue(after[index], key) == getLaunchLinkQueryValue(before[index], key));
    }
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    static const bool keyed = [] {
        nxl::kcc::setValue("zulnubo/ZulProtocolLocalKey", QByteArray(16, 'k').toBase64());
        return true;
    }();
    const QString text = QString::fromUtf8(input);
    signAndRead(text, 0);
    signAndRead(text, kExpireTime);
}
