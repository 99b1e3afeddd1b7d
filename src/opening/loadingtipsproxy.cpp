#include "opening/loadingtipsproxy.h"

#include "config/log.h"
#include "config/telemetry.h"

#include "runtime/settings.h"
#include "runtime/switches.h"
#include "shell/libraries.h"
#include "shell/subpage.h"
#include "shell/tyxpage.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {

constexpr LogModule kLog{"KZephLoadingTipsProxy"};
constexpr char kTipsLibrary[] = "./addons/kzephloadingtips/kzephloadingtips";
constexpr char kFactoryProperty[] = "__KloadingTipsWidgetFactory__";

/// Does nothing when the plug-in is not loaded or lacks the export.
void callTipsExport(const char *name)
{
    const KLibraries *libraries = KLibraries::getInstance();
    QLibrary *library = libraries ? libraries->item(kTipsLibrary) : nullptr;
    if (const QFunctionPointer function = library ? library->resolve(name) : nullptr)
        function();
}

} // namespace

KZephLoadingTipsProxyV2 *KZephLoadingTipsProxyV2::instance()
{
    static const QPointer proxy(new KZephLoadingTipsProxyV2(qApp));
    return proxy;
}

KZephLoadingTipsProxyV2::KZephLoadingTipsProxyV2(QObject *parent)
    : QObject(parent)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KZephLoadingTipsProxyV2::term);
}

bool KZephLoadingTipsProxyV2::isAllEnable() const
{
    return nxl::KPluginsSettings().value("kzephloadingtips/all_enable", true).toBool();
}

bool KZephLoadingTipsProxyV2::loadDll()
{
    if (nxl::kentrycontrol::isEntryNeedHide("zephlib/loadingtips"))
        return false;

    if (std::exchange(m_firstCall, false)) {
        kLog.info("isShowPluginTips bFirst");
        return false;
    }
    if (!std::exchange(m_loadTried, true)) {
        KLibraries *libraries = KLibraries::getInstance();
        if (libraries && libraries->load(kTipsLibrary))
            createFactoryImpl();
    }
    kLog.info(m_dataReady ? "isShowPluginTips DataReady" : "isShowPluginTips DataNotReady");
    return m_dataReady;
}

void KZephLoadingTipsProxyV2::createFactoryImpl()
{
    callTipsExport("CreateFactoryImpl");
    m_factory = qApp->property(kFactoryProperty).value<QObject *>();
    if (!m_factory)
        return;
    connect(m_factory, SIGNAL(sigPluginDataReady()), this, SLOT(onPluginDataReady()));
    QMetaObject::invokeMethod(m_factory, "initConfigure");
}

void KZephLoadingTipsProxyV2::onPluginDataReady()
{
    m_dataReady = true;
    kLog.info("onPluginDataReady");
}

void KZephLoadingTipsProxyV2::ensurePluginWidget(QWidget *host, int widgetType, bool flag)
{
    if (m_factory) {
        QMetaObject::invokeMethod(m_factory, "ensurePluginWidget", Q_ARG(QWidget *, host),
                                  Q_ARG(QString, KZephPage::pageTypeToAppName(widgetType)), Q_ARG(bool, flag));
    }
}

void KZephLoadingTipsProxyV2::ensureStopCarousel(QWidget *host)
{
    if (m_factory)
        QMetaObject::invokeMethod(m_factory, "ensureStopCarousel", Q_ARG(QWidget *, host));
}

void KZephLoadingTipsProxyV2::recordStartOpenFile(const LoadingInfoV2 &record)
{
    m_openRecord = record;
    m_openClock.start();
}

void KZephLoadingTipsProxyV2::recordFinishLoading(const QString &path, KZephPluginWidget::WidgetType type)
{
    const qint64 elapsed = m_openClock.isValid() ? m_openClock.elapsed() : 0;
    const QFileInfo file(path);
    if (m_openRecord.bNewCreate || !file.exists())
        return;

    if (const auto *subPage = qobject_cast<KZephSubPage *>(sender())) {
        if (auto *page = qobject_cast<KZephTyxPage *>(subPage->page()))
            page->stopLoadingtips();
    }

    if (file.size() == 0)
        return;
    postGeneralEvent("doc_open_tiploadingtime", {{"type", KZephPage::pageTypeToAppName(type)},
                                                 {"version", "v1.1"},
                                                 {"size", QString::number(double(file.size()) / 1024, 'g', 6)},
                                                 {"isclouddoc", m_openRecord.bCloudFile ? "1" : "0"},
                                                 {"time", QString::number(elapsed)}});
}

void KZephLoadingTipsProxyV2::term()
{
    callTipsExport("DeleteFactoryImpl");
}
