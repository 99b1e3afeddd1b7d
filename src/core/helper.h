#pragma once

#include <QPalette>
#include <QString>

#include <functional>
#include <map>
#include <string>

class QWidget;

// The helpers that belong to no larger topic.
namespace KNuboDlgHelper {

/// Calls a function on every way out of a scope.
class KDestructProcess
{
public:
    explicit KDestructProcess(std::function<void()> function);
    virtual ~KDestructProcess();
    Q_DISABLE_COPY_MOVE(KDestructProcess)

private:
    std::function<void()> m_function;
};

enum class SizeUnitCeiling { Petabytes, Terabytes };

/// As in "1.5KB", in units of 1024 up to `ceiling`. Anything from 1 byte to a kilobyte is "1KB".
QString formatFileSize(quint64 bytes, bool keepTrailingZeros, int precision,
                       SizeUnitCeiling ceiling = SizeUnitCeiling::Petabytes);

/// Empty when the key is absent.
QString getStdMapValue(const std::map<std::string, std::string> &map, const std::string &key);

QString getResourcesDir();
/// The resource file with the add-in's icons.
QString getIconsDataPath();
/// Makes the add-in's texts and icons known to the application, and withdraws them.
void installResources();
void uninstallResources();

/// Does nothing for a null widget.
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

} // namespace KNuboDlgHelper
