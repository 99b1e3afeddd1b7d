#pragma once

#include "syncprocess/cloud/jsonstore.h"

#include <QList>

#include <cmath>

namespace cloud {

/// An entry of the description as it was when it was read. `[]` reads any attribute, also those that only one
/// topic knows.
struct Entry
{
    QString id;
    QJsonObject attributes;

    QJsonValue operator[](const QString &key) const { return attributes.value(key); }
    QString text(const QString &key) const { return textOf(attributes.value(key)); }
    qint64 number(const QString &key) const { return numberOf(attributes.value(key)); }
    /// The same for the names written in the code, which are looked up without making a string of them: a listing
    /// of many files looks up several of each.
    QJsonValue operator[](const char *key) const { return attributes.value(QLatin1String(key)); }
    QString text(const char *key) const { return textOf(attributes.value(QLatin1String(key))); }
    qint64 number(const char *key) const { return numberOf(attributes.value(QLatin1String(key))); }

private:
    static QString textOf(const QJsonValue &value)
    {
        return value.isString() ? value.toString() : value.toVariant().toString();
    }
    /// As QVariant rounds any value to a number. A whole number, as most are, needs no variant: a listing takes three
    /// of each file.
    static qint64 numberOf(const QJsonValue &value)
    {
        // 2 to the 53rd: from there on a double no longer holds every whole number, and the variant may hold one more
        // exactly.
        constexpr double kExact = 9007199254740992.0;
        if (const double number = value.toDouble(0.5); number == std::trunc(number) && std::abs(number) < kExact)
            return qint64(number);
        return value.toVariant().toLongLong();
    }
};

struct Account : Entry
{
    QString name() const { return text("name"); }
    QString companyId() const { return text("companyId"); }
    /// The account's own space, where its new files go.
    QString groupId() const { return text("groupId"); }
    qint64 totalSpace() const { return number("totalSpace"); }
    qint64 privilege(const QString &name) const { return (*this)["privileges"][name].toVariant().toLongLong(); }
};

/// A space that holds files: an account's own, a team's or a company's.
struct Group : Entry
{
    QString name() const { return text("name"); }
    QString type() const { return text("type"); }
    QString ownerId() const { return text("ownerId"); }
    QString companyId() const { return text("companyId"); }
};

struct File : Entry
{
    QString name() const { return text("name"); }
    QString groupId() const { return text("groupId"); }
    /// Inside the group, such as "Reports/2024"; empty at its top.
    QString folder() const { return text("folder"); }
    QString ownerId() const { return text("ownerId"); }
    qint64 version() const { return number("version"); }
    qint64 size() const { return number("size"); }
    /// Seconds since the epoch.
    qint64 modifyTime() const { return number("modifyTime"); }
    QString modifier() const { return text("modifier"); }
    /// The attribute "rights" can take a right, such as "download", away from all but the owner.
    bool allows(const QString &userId, const QString &right) const
    {
        return userId == ownerId() || (*this)["rights"][right].toBool(true);
    }
    /// Whether the user gets the file in memory only: it is marked "noLand", and they may not download it.
    bool staysInCache(const QString &userId) const { return (*this)["noLand"].toBool() && !allows(userId, "download"); }
};

/// Whether `name` can be that of a file or folder: it must not lead anywhere else.
bool isValidName(const QString &name);

/// The folder that stands for the cloud. cloud.json describes it; files/ and versions/ hold the contents.
/// Every call goes to the disk, so any thread or process may have a Folder of its own.
class Folder
{
public:
    /// "cloud" in the data folder.
    Folder();

    QString path() const { return m_path; }
    const JsonStore &description() const { return m_description; }
    bool isOffline() const;
    /// What the file's attribute `table`, or else the whole cloud's, says of the method.
    QJsonValue described(const char *table, const QString &method, const QString &fileId) const;

    std::optional<Account> signedInAccount() const;
    std::optional<Account> account(const QString &id) const;
    QList<Account> accounts() const;
    /// Without attributes when there is no such group.
    Group group(const QString &id) const;
    QList<Group> groups() const;
    qint64 usedSpace(const QString &groupId) const;

    std::optional<File> file(const QString &id) const;
    /// The first of that name, wherever it lies.
    std::optional<File> fileNamed(const QString &name) const;
    QList<File> files() const;

    /// Where the bytes lie: those of the newest version, or of an earlier one.
    QString contentPath(const File &file, qint64 version = 0) const;
    /// The file's folder as the cloud shows it, such as "My cloud\Reports".
    QString displayFolder(const File &file) const;
    QString displayPath(const File &file) const;
    /// The same, with the file's group looked up already.
    static QString displayPath(const File &file, const Group &group);
    /// The id of the file whose entry the keys lead to in the description, such as {"files", "900002"}; empty when they
    /// lead elsewhere.
    static QString fileAt(const QStringList &keys);
    /// An id for each part of displayFolder(), joined in the same way.
    QString idPath(const File &file) const;

    /// By default the file goes to the top of the signed-in account's own space. Empty when the name is taken there.
    std::optional<File> addFile(const QString &name, const QByteArray &content,
                                const QJsonObject &attributes = {}) const;
    /// Merges `patch` into the attributes. The name and the place change through moveFile().
    bool updateFile(const QString &id, const QJsonObject &patch) const;
    /// Renames, moves or both. False when the name is not valid or is taken.
    bool moveFile(const QString &id, const QString &groupId, const QString &folder, const QString &name) const;
    /// Makes `content` the newest version. The one before joins the attribute "history", oldest first, as
    /// {version, size, modifyTime, modifier}.
    bool addVersion(const QString &id, const QByteArray &content, const QString &modifier) const;

private:
    bool editFile(const QString &id, const std::function<bool(File &)> &change) const;

    QString m_path;
    JsonStore m_description;
};

} // namespace cloud
