#pragma once

#include "opening/loadinginfo.h"
#include "shell/pluginwidget.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

/// Stands between the loading windows and the optional tips plug-in, and reports how long a document took to open.
class KZephLoadingTipsProxyV2 : public QObject
{
    Q_OBJECT

public:
    static KZephLoadingTipsProxyV2 *instance();

    /// Whether any tips are to be shown, the default one included.
    bool isAllEnable() const;

    /// Whether the plug-in's tips can be shown now. The first document of a process never waits for the plug-in:
    /// it is loaded by the second call.
    bool loadDll();

    /// Has the plug-in put its tips for `widgetType` into `host`.
    void ensurePluginWidget(QWidget *host, int widgetType, bool flag);
    void ensureStopCarousel(QWidget *host);

public slots:
    void recordStartOpenFile(const LoadingInfoV2 &record);
    /// The host connects this slot, and calls it when it has finished loading a document.
    void recordFinishLoading(const QString &path, KZephPluginWidget::WidgetType type);

private slots:
    void term();
    void onPluginDataReady();

private:
    explicit KZephLoadingTipsProxyV2(QObject *parent);

    void createFactoryImpl();

    QPointer<QObject> m_factory;
    bool m_firstCall = true;
    bool m_loadTried = false;
    bool m_dataReady = false;
    LoadingInfoV2 m_openRecord;
    QElapsedTimer m_openClock;
};
