// A tips plug-in whose data is ready a moment after it was configured. It notes its state on the host widget.

#include <QCoreApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class TipsFactory : public QObject
{
    Q_OBJECT

public slots:
    void initConfigure() { QTimer::singleShot(0, this, &TipsFactory::sigPluginDataReady); }
    void ensurePluginWidget(QWidget *host, const QString &component, bool) { host->setProperty("tips", component); }
    void ensureStopCarousel(QWidget *host) { host->setProperty("tips", "stopped"); }

signals:
    void sigPluginDataReady();
};

static TipsFactory *factory = nullptr;

extern "C" void CreateFactoryImpl()
{
    factory = new TipsFactory;
    qApp->setProperty("__KloadingTipsWidgetFactory__", QVariant::fromValue<QObject *>(factory));
}

extern "C" void DeleteFactoryImpl()
{
    delete factory;
    factory = nullptr;
}

#include "kzephloadingtips.moc"
