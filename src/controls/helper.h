#pragma once

// The small functions that the panes, the delegates and their handlers share.

#include "controls/documenttypes.h"
#include "controls/globalresource.h"
#include "shell/clouditemdata.h"

#include <QColor>
#include <QDateTime>

class KLiteLabel;
class QFontMetrics;
class QWidget;

namespace knubodlg::helper {

// The words of the telemetry reports. A widget type is a KZephPluginWidget::WidgetType.

QString getReportFileSrc(FileSrcType fileSrc);
/// "doc", "xls", "ppt", "pdf" or "other".
QString getAppTypeName(int widgetType);
/// "TYX", "YGO", "ZOV", "PDF" or "default".
QString getComponentName(int widgetType);
/// Empty for an error that is no limit, and without a cloud service.
QString getLimitTypeName(UploadError error);
QString getUserType();

// Locations, which may be written with either separator.

FileSrcType fileSrcFromPath(const QString &location, bool isLocal, bool isRoamingLocal);
/// Splits at the last separator. Without one, `fallbackFile` gives the name, and for an empty location the folder
/// too. Everything below the secret folder is shown as that folder.
void splitDisplayPath(const QString &location, const QString &fallbackFile, QString &folder, QString &name);
/// `path` with `newName` in place of its last name.
QString pathAfterRename(const QString &path, const QString &newName);
/// In any letter case.
bool startsWithNative(const QString &path, const QString &prefix);

// Dates.

/// Drops the year from a "yyyy-MM-dd" of this year.
QString cutCurrentYear(const QString &dateText);
/// Invalid for an empty text and for 0.
QDateTime timeTextToDateTime(const QString &secondsText);

// The account.

QString currentUserId();
/// Whether `userId` names somebody who is not the current account.
bool isOtherAccount(const QString &userId);
/// Offers to sign in as the owner of a document.
bool notifyOwnerAccount(const QString &userId, const QString &companyId);

// Settings, each read once per process.

bool isOpenFolderByExplorer();
bool isStarTargetSupported();
bool isVersionConflict2020Enabled();

// Widgets and the shell.

constexpr bool containsFlags(int value, int mask)
{
    return (value & mask) == mask;
}

void applyTextColor(QWidget *widget, const QColor &color);
/// The colours of a link label: at rest, under the pointer, pressed and disabled.
void setLabelPalette(KLiteLabel *label, const QColor &text, const QColor &highlight = {}, const QColor &link = {},
                     const QColor &disabledText = {});
/// Puts `separator` wherever a line of `width` pixels is full. A line holds at least one character.
QString autoWrapText(const QString &text, int width, const QFontMetrics &metrics, const QString &separator);

/// Shows the start page of the widget's main window, or of the current one, and hands it `command`.
bool navigateStartPage(QWidget *widget, const QString &command, bool useCurrentWindow);
/// Shows the file in the file manager, or its folder when the file is gone. False when that is gone too.
bool exploreToPath(const QString &path);

} // namespace knubodlg::helper
