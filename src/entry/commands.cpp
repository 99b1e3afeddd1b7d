// A command reads name&src&type&separator&payload, where the payload is the item's fields joined by the separator.

#include "entry/export.h"

#include "config/log.h"
#include "core/quickaccess.h"
#include "core/textcompare.h"
#include "runtime/settings.h"
#include "shell/mainwindow.h"

namespace {

constexpr char kPinCommand[] = "pinToQuickAccess";
constexpr char kVerifyCommand[] = "vertifyQuickAccessItem";

/// The positions of the parts after a command's name.
enum Part { Source, Type, Separator, Payload, PartCount };

/// The command's name, and the parts after it.
QStringList splitCommand(const QString &command)
{
    QStringList parts = command.split('&');
    parts.removeOne("activate");
    return parts;
}

bool isNamed(const QString &command, const QString &name)
{
    return equalsAnyCase(splitCommand(command).value(0), name);
}

QString fromBase64(const QString &field)
{
    return QString::fromUtf8(
        QByteArray::fromBase64Encoding(field.toUtf8(), QByteArray::AbortOnBase64DecodingErrors).decoded);
}

bool isAddAppTypeAvailable()
{
    static const bool available = nxl::KPluginsSettings().value("knubodlg/isAddAppTypeAvailable", true).toBool();
    return available;
}

/// Whether `command` is the one that asked to pin this item.
bool namesItem(const QString &command, const QString &fileId, const QString &groupId, const QString &url,
               const QString &appId)
{
    const auto names = [&](const QString &text) { return !text.isEmpty() && command.contains(text); };
    return names(appId) || names(fileId) || (names(groupId) && fileId.toLongLong() == 0)
           || names(url.toUtf8().toBase64());
}

} // namespace

bool KNuboDlg::respondToCommand(const QString &command, const QObject *requester)
{
    const QStringList parts = splitCommand(command).mid(1);

    // A pin may run the modal guide, and anything can be gone after that.
    const QPointer self(this);
    const QPointer guardedRequester(requester);
    const QString key = command; // NOLINT(performance-unnecessary-copy-initialization)

    bool accepted = false;
    if (isNamed(command, kPinCommand))
        accepted = cmdParse_pinToQuickAccess(parts, key, requester);
    else if (isNamed(command, kVerifyCommand))
        accepted = cmdParse_vertifyToQuickAccess(parts, key, requester);

    if (accepted && self)
        m_requesters.insert(key, guardedRequester);
    return accepted;
}

void KNuboDlg::ensureQuickAccess()
{
    if (m_quickAccess)
        return;
    m_quickAccess = new KZephItemQuickAccess(this);
    connect(m_quickAccess, &KZephItemQuickAccess::pinResultInform, this, &KNuboDlg::onQuickAccessPinResult);
    connect(m_quickAccess, &KZephItemQuickAccess::vertifyResultInform, this, &KNuboDlg::onQuickAccessVertifyResult);
}

KNuboDlg::CommandRate KNuboDlg::checkCommandRate(const QString &command)
{
    const bool allowed = m_quickAccess->checkRequestInterval();
    if (!allowed && equalsAnyCase(command, m_lastQuickAccessCommand))
        return CommandRate::Repeated;
    m_lastQuickAccessCommand = command;
    return allowed ? CommandRate::Allowed : CommandRate::TooFrequent;
}

bool KNuboDlg::cmdParse_pinToQuickAccess(const QStringList &parts, const QString &command, const QObject *requester)
{
    if (parts.size() <= Type) {
        logPinCommand("args not enough", command);
        return false;
    }

    ensureQuickAccess();
    switch (checkCommandRate(command)) {
    case CommandRate::Allowed:
        return pinItem(parts, command, requester);
    case CommandRate::Repeated:
        logPinCommand("add repeatedly", command);
        break;
    case CommandRate::TooFrequent:
        if (const KZephApplication *app = KZephApplication::instance())
            m_quickAccess->showToast(app->currentMainWindow(), tr("Frequent operation"), false);
        break;
    }
    return false;
}

bool KNuboDlg::pinItem(const QStringList &parts, const QString &command, const QObject *requester)
{
    const QString &source = parts[Source];
    const QString &type = parts[Type];
    const QStringList fields = splitCommandPayload(parts.mid(Separator));

    const auto checkFields = [&](int count) {
        const bool enough = fields.size() >= count && !source.isEmpty();
        if (!enough)
            logPinCommand(formatText("params not enough for type: %1, src:%2", type, source), command);
        return enough;
    };
    const auto checkUrl = [&](const QString &url) {
        const bool valid = hasHost(url);
        if (!valid)
            logPinCommand("no vaild url: " + url, command);
        return valid;
    };

    if (equalsAnyCase(type, "cloudFile")) { // file id, group id, name
        return checkFields(3)
               && m_quickAccess->processPinFileToQuickAccessRequest(fields[0], fields[1], fromBase64(fields[2]), source,
                                                                    requester);
    }
    if (equalsAnyCase(type, "url")) { // address, title, and perhaps a file id
        const QString url = fromBase64(fields.value(0));
        return checkFields(2) && checkUrl(url)
               && m_quickAccess->processPinUrlToQuickAccessRequest(url, fields.value(2), fromBase64(fields[1]), source,
                                                                   requester);
    }
    if (equalsAnyCase(type, "webApp")) { // app id, title, address
        const QString url = fromBase64(fields.value(2));
        return isAddAppTypeAvailable() && checkFields(3) && checkUrl(url)
               && m_quickAccess->processPinWebAppToQuickAccessRequest(fields[0], fromBase64(fields[1]), url, source,
                                                                      requester);
    }
    logPinCommand("no valid src type: " + type, command);
    return false;
}

bool KNuboDlg::cmdParse_vertifyToQuickAccess(const QStringList &parts, const QString &command, const QObject *requester)
{
    if (parts.size() < PartCount) {
        logVerifyCommand("args not enough", command);
        return false;
    }

    ensureQuickAccess();
    if (const CommandRate rate = checkCommandRate(command); rate != CommandRate::Allowed) {
        logVerifyCommand(rate == CommandRate::Repeated ? "vertify repeatedly" : "frequent operation", command);
        return false;
    }

    const QString &type = parts[Type];
    const QString key = splitCommandPayload(parts.mid(Separator)).value(0);
    if (key.isEmpty() || type.isEmpty()) {
        logVerifyCommand(formatText("params not enough for key = %1, type: %2, src:%3", key, type, parts[Source]),
                         command);
        return false;
    }
    m_quickAccess->verifyQuickAccessItem(key, type, requester);
    return true;
}

QStringList KNuboDlg::splitCommandPayload(const QStringList &rest)
{
    return rest.size() < 2 ? QStringList() : rest[1].split(rest[0]);
}

void KNuboDlg::logPinCommand(const QString &message, const QString &command)
{
    logInfo("cmdParse_pinToQuickAccess: %1 with cmd:%2", message, command);
}

void KNuboDlg::logVerifyCommand(const QString &message, const QString &command)
{
    logInfo("cmdParse_vertifyToQuickAccess: %1 with cmd:%2", message, command);
}

void KNuboDlg::onQuickAccessPinResult(bool ok, const QObject *requester, const QString &message, const QString &fileId,
                                      const QString &groupId, const QString &url, const QString &appId)
{
    const QPointer self(this);
    const QPointer guardedRequester(requester);

    // A failure names no item.
    answerCommand(ok, requester, [&](const QString &command) {
        return isNamed(command, kPinCommand) && (!ok || namesItem(command, fileId, groupId, url, appId));
    });

    if (self && guardedRequester && !ok && !message.isEmpty())
        m_quickAccess->showToast(KZephApplication::findRelativeZephMainWindow(requester), message, true);
}

void KNuboDlg::onQuickAccessVertifyResult(bool result, const QObject *requester, const QString &text)
{
    answerCommand(result, requester,
                  [&](const QString &command) { return isNamed(command, kVerifyCommand) && command.contains(text); });
}

void KNuboDlg::answerCommand(bool ok, const QObject *requester, const std::function<bool(const QString &)> &matches)
{
    if (!requester)
        return;
    for (auto entry = m_requesters.begin(); entry != m_requesters.end(); ++entry) {
        if (entry.value() != requester || !matches(entry.key()))
            continue;
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): it outlives the entry
        const QString command = entry.key();
        m_requesters.erase(entry);
        emit commandResultNotify(ok, command, requester);
        return;
    }
}

KNUBO_EXPORT bool respondToCommand(const QString &command, const QObject *requester)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.respondToCommand(command, requester); });
}
