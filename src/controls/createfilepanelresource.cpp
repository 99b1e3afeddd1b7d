/*
 * On quitting, uninstalls the add-in's resources and then reports the module's name to the
 * callback, if there is one.
 */
#include "controls/createfilepanelresource.h"

#include "core/helper.h"
#include "runtime/dirs.h"

#include <QFileInfo>

namespace knubodlg {

KCreateFilePanelResource::KCreateFilePanelResource(ModuleReleaser releaseModule, QObject *parent)
    : QObject(parent)
    , m_releaseModule(std::move(releaseModule))
{
}

void KCreateFilePanelResource::slot_appAboutToQuit()
{
    KNuboDlgHelper::uninstallResources();
    if (m_releaseModule) {
        // The name is the file name without directory and last suffix, in lower case.
        static const QString moduleName = QFileInfo(nxl::dirs::frameworks("knubodlg")).completeBaseName().toLower();
        m_releaseModule(moduleName);
    }
}

} // namespace knubodlg
