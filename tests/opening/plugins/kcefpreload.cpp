// A preload add-on that notes on the application which container it was asked for.

#include <QCoreApplication>
#include <QVariant>

extern "C" void PreloadZephContainerDirectly(const QString &containerName)
{
    qApp->setProperty("preloadedContainer", containerName);
}
