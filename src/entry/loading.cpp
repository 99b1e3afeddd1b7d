// The loading windows: one for each document page of the host, and the light ones that belong to their callers.

#include "config/log.h"
#include "entry/export.h"
#include "loading/loadingwindow.h"
#include "runtime/switches.h"

QWidget *KNuboDlg::createLoadingWidget(QWidget *host, int widgetType, bool bNewCreate)
{
    logInfo("createLoadingWidget, widgetType:%1, bNewCreate:%2", widgetType, bNewCreate);
    if (!host)
        return nullptr;
    auto *window = new KZephWindowLoadingWidgetV2(host, widgetType, bNewCreate);
    m_loadingWidgets[host] = window;

    // clang-format off
    connect(host, SIGNAL(sigAddLoadingPage(int, QString, QString, QString, bool, KZephCloudFileInfo, bool, int, QString,
                                           bool, bool, bool, QVariantMap, bool, int, QString, QVariantMap)),
            window, SLOT(onAddLoadingPage(int, QString, QString, QString, bool, KZephCloudFileInfo, bool, int, QString,
                                          bool, bool, bool, QVariantMap, bool, int, QString, QVariantMap)));
    connect(host, SIGNAL(sigSwitchLoadingPage(int, bool, bool)), window, SLOT(onSwitchLoadingPage(int, bool, bool)));
    connect(host, SIGNAL(sigStopLoading(int)), window, SLOT(onStopLoading(int)));
    connect(host, SIGNAL(sigStopLoadingTips()), window, SLOT(onStopLoadingTips()));
    connect(host, SIGNAL(sigGetSource(QString&)), window, SLOT(onGetSource(QString&)));
    connect(host, SIGNAL(sigUpdateLoadingProcess(int)), window, SLOT(onUpdateLoadingProcess(int)));
    // clang-format on
    return window;
}

void KNuboDlg::deleteLoadingWidget(QWidget *host)
{
    logInfo("deleteLoadingWidget");
    m_loadingWidgets.remove(host);
}

bool KNuboDlg::isLabelRelaying(QWidget *host) const
{
    const auto *window = qobject_cast<KZephWindowLoadingWidgetV2 *>(m_loadingWidgets.value(host));
    return window && window->isLabelRelaying();
}

bool KNuboDlg::readOnlyCheck(const StringMap &notice)
{
    const QString path = notice["path"];
    if (path.isEmpty() || m_loadingWidgets.isEmpty())
        return false;
    for (QWidget *widget : m_loadingWidgets.values()) {
        if (auto *window = qobject_cast<KZephWindowLoadingWidgetV2 *>(widget))
            window->checkAndShowReadOnlyMsg(path);
    }
    return true;
}

KNUBO_EXPORT QWidget *createLoadingWidget(QWidget *host, int widgetType, bool bNewCreate)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.createLoadingWidget(host, widgetType, bNewCreate); });
}

KNUBO_EXPORT QWidget *createLoadingWidgetNew(QWidget *owner, QString fileName, QString suffix,
                                             const QVariantMap &options)
{
    return withSingleton([&](KNuboDlg &) -> QWidget * {
        return owner ? new KZephWindowLoadingWidgetV2(owner, fileName, suffix, options) : nullptr;
    });
}

KNUBO_EXPORT void deleteLoadingWidget(QWidget *host)
{
    withSingleton([&](KNuboDlg &dlg) { dlg.deleteLoadingWidget(host); });
}

KNUBO_EXPORT bool isLabelRelaying(QWidget *host)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.isLabelRelaying(host); });
}

KNUBO_EXPORT bool isSupportUseLoadingWidget()
{
    return withSingleton([](KNuboDlg &) {
        static const bool supported = nxl::product::getFuncRegSwitchState(
            "isSupportUseLoadingWidget", true, {"Zentrova", "Razira", {"6.0", "plugins", "knubodlg"}});
        return supported;
    });
}
