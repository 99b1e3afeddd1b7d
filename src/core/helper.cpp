/*
 * Holds small helpers of several kinds: a scope guard, a formatter for file sizes, and the set-up
 * of the add-in's translation and icons. installResources() and uninstallResources() belong
 * together and rely on the same plug-in name and icon path, so that the second removes what the
 * first registered.
 */
#include "core/helper.h"

#include "messages/ipc.h"
#include "runtime/dirs.h"
#include "runtime/i18n.h"
#include "shell/coreapplication.h"

#include <QDir>
#include <QResource>
#include <QWidget>

namespace KNuboDlgHelper {

namespace {

/// Its address also tells the host which module the translation belongs to.
constexpr char kPluginName[] = "knubodlg";

nxl::KAppTranslators *translators()
{
    const KCoreApplication *app = KCoreApplication::instance();
    return app ? app->translator() : nullptr;
}

struct SizeUnit
{
    const char *name;
    quint64 bytes;
};
constexpr quint64 kTerabyte = 1ULL << 40;
// Ordered from large to small, because formatFileSize() takes the first unit that the size
// reaches.
constexpr SizeUnit kSizeUnits[] = {
    {"PB", 1ULL << 50}, {"TB", kTerabyte}, {"GB", 1ULL << 30}, {"MB", 1ULL << 20}, {"KB", 1ULL << 10}};

QString withoutTrailingZeros(QString number)
{
    // The test for a point keeps whole numbers intact: "1.50" becomes "1.5" and "2.00" becomes
    // "2", but "100" stays.
    while (number.contains('.') && (number.endsWith('0') || number.endsWith('.')))
        number.chop(1);
    return number;
}

} // namespace

KDestructProcess::KDestructProcess(std::function<void()> function)
    : m_function(std::move(function))
{
}

// Runs the stored function when the object goes out of scope; an empty one is allowed. The
// function must not throw, since an exception that leaves a destructor ends the process.
KDestructProcess::~KDestructProcess()
{
    if (m_function)
        m_function();
}

QString formatFileSize(quint64 bytes, bool keepTrailingZeros, int precision, SizeUnitCeiling ceiling)
{
    for (const SizeUnit &unit : kSizeUnits) {
        // Under the terabyte ceiling the PB entry is passed over, so 2 PB comes out as "2048TB".
        const bool aboveCeiling = ceiling == SizeUnitCeiling::Terabytes && unit.bytes > kTerabyte;
        if (aboveCeiling || bytes < unit.bytes)
            continue;
        // With a precision of 2, 1536 bytes give "1.50KB", or "1.5KB" without the zeros. Rounding
        // does not move on to the next unit: 1048575 bytes give "1024KB", not "1MB".
        const QString number = QString::number(double(bytes) / double(unit.bytes), 'f', precision);
        return (keepTrailingZeros ? number : withoutTrailingZeros(number)) + unit.name;
    }
    // Sizes from 1 to 1023 bytes reach no unit and show as "1KB", so that only an empty file reads
    // "0KB".
    return bytes == 0 ? "0KB" : "1KB";
}

QString getStdMapValue(const std::map<std::string, std::string> &map, const std::string &key)
{
    return messages::valueOf(map, key);
}

QString getResourcesDir()
{
    static QString folder;
    // An empty answer is not final: the next call looks for the folder again.
    if (folder.isEmpty())
        folder = nxl::dirs::resources("knubodlg", &folder);
    return folder;
}

QString getIconsDataPath()
{
    // Fixed at the first call, so registering and unregistering always name the same file.
    static const QString path = QDir(getResourcesDir()).filePath("mui/default/icons_svg.data");
    return path;
}

void installResources()
{
    if (nxl::KAppTranslators *translator = translators())
        translator->installPluginTranslation(kPluginName, {kPluginName}, kPluginName);
    // Each start of the add-in comes here, and the icons stay from one to the next: a second registration would
    // map the file again and slow down every look-up of a resource.
    QResource::unregisterResource(getIconsDataPath());
    QResource::registerResource(getIconsDataPath());
}

void uninstallResources()
{
    if (nxl::KAppTranslators *translator = translators())
        translator->uninstallPluginTranslation(kPluginName, kPluginName);
    QResource::unregisterResource(getIconsDataPath());
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!widget)
        return;
    // Works on a copy, since palette() gives no write access. The one role changes for the active,
    // inactive and disabled states alike, and the other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace KNuboDlgHelper
