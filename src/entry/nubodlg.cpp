#include "entry/nubodlg.h"

#include "config/dvxmgr.h"
#include "core/helper.h"
#include "entry/export.h"
#include "runtime/i18n.h"
#include "services/quonapiproxy.h"
#include "shell/coreapplication.h"

#include <QResource>
#include <QWidget>

namespace {

/// Its address also tells the host which module the translation belongs to.
constexpr char kPluginName[] = "knubodlg";

nxl::KAppTranslators *translators()
{
    const KCoreApplication *app = KCoreApplication::instance();
    return app ? app->translator() : nullptr;
}

} // namespace

KNuboDlg::KNuboDlg()
{
    setInstance(this);
    qRegisterMetaType<QWidget *>("QWidget *");

    if (const QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &KNuboDlg::onAppAboutToQuit);
    if (nxl::KAppTranslators *translator = translators())
        translator->installPluginTranslation(kPluginName, {kPluginName}, kPluginName);
    QResource::registerResource(KNuboDlgHelper::getIconsDataPath());

    registerTabMenuFiller();
    watchSyncProcess();
    startServices();
    KNubodlgDvxMgr::instance()->init();
}

// Translation and icons stay until the application quits, for the widgets that the host's windows still own.
KNuboDlg::~KNuboDlg()
{
    setInstance(nullptr);
    stopServices();
    KNubodlgDvxMgr::instance()->unInit();
}

void KNuboDlg::onAppAboutToQuit()
{
    if (nxl::KAppTranslators *translator = translators())
        translator->uninstallPluginTranslation(kPluginName, kPluginName);
    QResource::unregisterResource(KNuboDlgHelper::getIconsDataPath());
}

KNUBO_EXPORT bool NuboDlgInit()
{
    return guarded([] { return KNuboDlg::instance() || new KNuboDlg; });
}

KNUBO_EXPORT KNuboDlg *NuboDlgObj()
{
    return KNuboDlg::instance();
}

KNUBO_EXPORT void NuboDlgFree()
{
    withSingleton([](KNuboDlg &dlg) { delete &dlg; });
}
