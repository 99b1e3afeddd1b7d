#include "entry/nubodlg.h"

#include "config/dvxmgr.h"
#include "core/helper.h"
#include "entry/export.h"
#include "services/quonapiproxy.h"
#include "shell/coreapplication.h"

#include <QWidget>

KNuboDlg::KNuboDlg()
{
    setInstance(this);
    qRegisterMetaType<QWidget *>("QWidget *");

    if (const QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &KNuboDlg::onAppAboutToQuit);
    KNuboDlgHelper::installResources();

    registerTabMenuFiller();
    watchSyncProcess();
    startServices();
    KNubodlgDvxMgr::instance()->init();
}

// Translation and icons stay until the application quits, for the widgets that the host's windows still own.
KNuboDlg::~KNuboDlg()
{
    setInstance(nullptr);
    unregisterTabMenuFiller();
    // Nothing would drive the panes any more, and the next start makes its own. One may be running a dialog.
    for (QObject *pane : {m_classicPane.data(), m_panel2024.data()}) {
        if (pane)
            pane->deleteLater();
    }
    stopLoginWatch();
    stopServices();
    KNubodlgDvxMgr::instance()->unInit();
}

void KNuboDlg::onAppAboutToQuit()
{
    KNuboDlgHelper::uninstallResources();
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
