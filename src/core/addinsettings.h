#pragma once

#include <QString>

/// The methods of the roaming notice.
inline constexpr int kRoamingNoticeAtOnce = 1;
inline constexpr int kRoamingNoticeOnLocalDocument = 2;

// The add-in's small stored settings.
namespace KNuboDlgHelper {

/// What the add-in's paths in the cloud configuration store start with.
QString pluginSettingsPrefix();

bool hasShownShareUnifiedTooltip();
void setShownShareUnifiedTooltip();

/// How the roaming notice is shown: 1 or 2, or 0 for not at all.
int readRoamingNoticeMethod();
/// The same, read once per process.
int roamingNoticeMethod();
bool hasRoamingNoticeMethod();

/// What this installation calls the roaming feature.
QString readRoamingName();
/// Puts that name, read once per process, in place of the built-in one.
QString replaceRoamingName(QString text);

/// Answers whether the sync process is repaired without asking. What is not configured keeps the caller's value, and
/// the last two are only read when that repair is on.
bool readSilentRepairConfig(bool *autoRepair, int *timeoutMs, bool *skipUac);
/// The same, read once per process: every call gets the three values that the first one ended with.
bool getSilentRepairConfig(bool *autoRepair, int *timeoutMs, bool *skipUac);

} // namespace KNuboDlgHelper
