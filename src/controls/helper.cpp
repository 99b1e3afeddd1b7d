/*
 * Gives the panes short answers about dates, the account and settings, colours and wraps their
 * labels, and leads the user to the start page or to a folder. Apart from the three settings,
 * which are kept in function statics from their first use, nothing is remembered between calls.
 * The functions that need the account, a main window or a folder return false when it is not
 * there.
 */
#include "controls/helper.h"

#include "controls/panelook.h"
#include "core/currentuser.h"
#include "core/helper.h"
#include "runtime/guard.h"
#include "runtime/settings.h"
#include "shell/centralarea.h"
#include "shell/mainwindow.h"
#include "shell/subpage.h"
#include "widgets/litelabel.h"

#include <QDir>
#include <QPointer>
#include <QTextBoundaryFinder>

namespace knubodlg::helper {

namespace {

constexpr QChar kEllipsis = u'\u2026';
constexpr QRgb kDisabledTextColor = qRgb(160, 160, 160);

bool isOnUnlessFalse(const QString &key)
{
    // A missing key reads as "true", and only the exact text "false" switches off, so "0" or
    // "False" counts as on.
    return nxl::KTYXCloudSettings().value(key, "true").toString() != "false";
}

/// How much of `text` stays when it is elided to `width`: whole characters, and at least one. Measured here because
/// the length of an elided text also counts the joiners and direction marks that eliding adds.
int lineLength(const QString &text, int width, const QFontMetrics &metrics)
{
    // Grapheme boundaries keep a letter with its combining marks, and the two halves of a
    // surrogate pair, on the same line.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // The first character is taken without measuring, so autoWrapText() moves on even when the
    // width is too small for it.
    int length = characters.toNextBoundary();
    // toNextBoundary() gives -1 past the end, which ends the loop.
    while (characters.toNextBoundary() > 0
           && metrics.horizontalAdvance(text.left(characters.position()) + kEllipsis) <= width)
        length = characters.position();
    return length;
}

} // namespace

QString cutCurrentYear(const QString &dateText)
{
    const QString year = QDate::currentDate().toString("yyyy-");
    // In 2024, "2024-05-01" becomes "05-01", while "2023-05-01" stays whole.
    return dateText.startsWith(year) ? QString(dateText).remove(year) : dateText;
}

QDateTime timeTextToDateTime(const QString &secondsText)
{
    // toUInt() gives 0 for text that is no number, is negative or exceeds 32 bits, so these too
    // end as an invalid date.
    const uint seconds = secondsText.toUInt();
    return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds);
}

QString currentUserId()
{
    return KNuboDlgHelper::getNuboUserInfo().userId;
}

bool isOtherAccount(const QString &userId)
{
    const kacctoutsdk::AccountPtr account = KNuboDlgHelper::currentAccount();
    // Without a current account or a user id the answer is false, so an unknown owner does not
    // count as somebody else.
    return account && !userId.isEmpty() && account->userId() != userId;
}

bool notifyOwnerAccount(const QString &userId, const QString &companyId)
{
    kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    return sdk
           && sdk->getAccountService()->accountManager()->switchToOwnerAccount(
               {{"source", "KZephTabFilePane"}, {"userId", userId}, {"companyId", companyId}});
}

bool isOpenFolderByExplorer()
{
    static const bool on = isOnUnlessFalse("UserCenter/startpageOpenFolderByExplorer");
    return on;
}

bool isStarTargetSupported()
{
    static const bool on = isOnUnlessFalse("supportStarTarget");
    return on;
}

bool isVersionConflict2020Enabled()
{
    static const bool on = isOnUnlessFalse("usercenter/versionConflict2020");
    return on;
}

void applyTextColor(QWidget *widget, const QColor &color)
{
    KNuboDlgHelper::setPaletteColor(widget, QPalette::WindowText, color);
}

void setLabelPalette(KLiteLabel *label, const QColor &text, const QColor &highlight, const QColor &link,
                     const QColor &disabledText)
{
    if (!label)
        return;
    label->applyThemeClass(kStatusPaneThemeClass);

    // Copied after the theme class has been applied, so the roles not set below keep what the
    // label has by then.
    QPalette palette = label->palette();
    // An invalid colour falls back to `text`. When that is invalid as well, the role is left
    // alone.
    const auto set = [&](QPalette::ColorRole role, const QColor &color) {
        if (color.isValid() || text.isValid())
            palette.setColor(role, color.isValid() ? color : text);
    };
    set(QPalette::Text, text);
    set(QPalette::WindowText, text);
    set(QPalette::Highlight, highlight);
    set(QPalette::Link, link);
    // Has to follow the calls of set(): setColor() without a group writes all groups, and would
    // overwrite the disabled colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     disabledText.isValid() ? disabledText : QColor(kDisabledTextColor));
    label->setPalette(palette);
}

QString autoWrapText(const QString &text, int width, const QFontMetrics &metrics, const QString &separator)
{
    // Text that ends in an ellipsis counts as elided already and is not wrapped.
    if (text.endsWith(kEllipsis))
        return text;
    QStringList lines;
    for (QString rest = text; !rest.isEmpty();) {
        // Only a rest that does not fit is measured with an ellipsis. If every character and the
        // ellipsis are 10 pixels wide, 25 characters at a width of 100 are split into 9, 9 and 7.
        const int length = metrics.horizontalAdvance(rest) <= width ? rest.size() : lineLength(rest, width, metrics);
        lines.append(rest.left(length));
        rest.remove(0, length);
    }
    return lines.join(separator);
}

bool navigateStartPage(QWidget *widget, const QString &command, bool useCurrentWindow)
{
    const KZephApplication *application = KZephApplication::instance();
    if (command.isEmpty() || !application)
        return false;
    const KZephMainWindow *window =
        useCurrentWindow ? application->currentMainWindow() : KZephApplication::findRelativeZephMainWindow(widget);
    KZephCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;

    // Comes before the search for the start page, so the proxy page may be in front even when the
    // result is false.
    if (KZephSubPage *proxy = area->startPageProxySubPage())
        proxy->bringToFront({}, true);
    KZephPage *startPage = area->pageByType(KZephPluginWidget::StartPage);
    if (!startPage)
        return false;
    area->setCurrentPage(startPage);
    startPage->execCommand(command);
    return true;
}

bool exploreToPath(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.absoluteDir().exists())
        return false;
    // isFile() is also false for a folder. For one written without a trailing separator,
    // absolutePath() is the folder that holds it.
    if (file.isFile())
        nxl::guard::exploreTo(path, true);
    else
        nxl::guard::exploreTo(file.absolutePath(), false);
    return true;
}

} // namespace knubodlg::helper
