#pragma once

#include <QByteArray>
#include <QString>

/// Signs the first launch link in `text`, so that its receiver can tell that the suite on this machine made it.
/// An `expireTime` above 0 is added to the link and signed with it. Without a usable key the link stays unsigned.
QString appendLaunchLinkCertToken(const QString &text, qint64 expireTime);

/// Whether launch links are signed; read once.
bool isCertTokenEnabled();

/// Whether `part` starts with one of the suite's own schemes.
bool isLaunchLink(const QString &part);

/// The value of a launch link's parameter. The parameters follow the scheme directly, without a "?".
QString getLaunchLinkQueryValue(const QString &link, const QString &key);

/// The digest of command and expiry, encrypted with the local protocol key; empty without a command or a key.
QString computeCertToken(const QString &cmd, const QString &expire, const QByteArray &iv);
