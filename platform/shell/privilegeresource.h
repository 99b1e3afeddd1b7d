#pragma once

#include <QJsonObject>
#include <QList>
#include <QVariantMap>

#include <functional>

class QObject;

enum class VeskErStatus { Success = 0, Unavailable = 1 };

/// How many of the showings of a tip are reported.
enum class ProbabiltyLevel { None = 0, All = 1 };

/// What can be bought to get more of a privilege.
struct KPrivilegePayInfo
{
    enum Kind {
        NoOffer = 0,
        Upgrade = 1,         ///< a package covers the wanted amount
        AboveTopPackage = 2, ///< none does; the record describes the largest
    };

    int kind = NoOffer;
    QString packageName;
    qint64 amount = 0; ///< what the package gives, in bytes
};

/// The host's offers: the packages that can be bought, and the tips that advertise them.
///
/// Both come from config/privileges.json in the data folder, or else from the built-in file of that name: "packages"
/// maps a privilege to a list of {"name", "amount"}, and "tips" lists the tips, each with its "channel_code".
class KPrivilegeResource
{
public:
    using ConfigCallback = std::function<void(VeskErStatus, const QList<QJsonObject> &)>;

    /// Finds the smallest package that gives at least `amount` of `privilege`; false when none is sold for it.
    /// Callers name the position and the privilege in either order.
    static bool getPayInfo(const QString &position, const QString &privilege, qint64 amount, KPrivilegePayInfo &info,
                           const QVariantMap &extra);

    /// Answers later, unless `context` has gone, with the tips of the comma-separated `channels`. This suite keeps
    /// no cache and has the same tips for every position and account.
    static bool getVeskErConfigAsync(const QString &channels, const QString &position, QObject *context,
                                     ConfigCallback callback, bool useCache, int cacheSeconds, const QVariantMap &extra,
                                     bool forCurrentAccount);

    /// These post the events "vesker_show" and "vesker_click".
    static void collectVeskerShow(const QString &channel, const QVariantMap &fields, ProbabiltyLevel level,
                                  const QString &source);
    static void collectVeskerClicked(const QString &channel, const QString &position, const QVariantMap &fields,
                                     const QString &source);
};
