/*
 * Owns the shell's services for the life of the application and hands them out through getters
 * that can be made to return null. Each getter goes through offered(), which tests the service's
 * bit in a shared mask that setServiceAvailable() changes. Withdrawing a service destroys nothing:
 * pointers handed out earlier stay valid, and only later requests get null. Construction and
 * destruction follow a fixed order, since style, plugins and background jobs depend on it.
 */
#include "shell/coreapplication.h"

#include "runtime/i18n.h"
#include "shell/accountsdk.h"
#include "shell/domainmgr.h"
#include "shell/libraries.h"
#include "shell/pluginmanager.h"
#include "widgets/asyncscheduler.h"
#include "widgets/infocollector.h"
#include "widgets/litestyle.h"

#include <QThreadPool>

#include <atomic>

struct KCoreApplication::Services
{
    std::atomic<unsigned> withdrawn = 0; ///< one bit for each Service
    KLibraries libraries;
    KPluginManager plugins;
    nxl::KAppTranslators translators;
    KDomainMgr domains;
    kacctoutsdk::KAccountSdkProxy accountSdk;
    zullite::KAsyncScheduler scheduler; ///< last, so that its tasks have ended before the others go
};

// The enum value is the bit's position: for value 2 the mask is 4, so with `withdrawn` at 5
// (binary 101) the result is null.
template <typename T>
T *KCoreApplication::offered(Service service, T *object) const
{
    return m_services->withdrawn & (1u << int(service)) ? nullptr : object;
}

namespace {

// Called within the base class initialiser, this is how the preparation gets to run before the
// QApplication constructor; argc passes through untouched.
int &prepared(int &argc)
{
    KLiteStyle::prepareApplication();
    return argc;
}

} // namespace

KCoreApplication::KCoreApplication(int &argc, char **argv)
    : QApplication(prepared(argc), argv)
    , m_services(std::make_unique<Services>())
{
    KLiteStyle::install();
    m_services->plugins.scan();
}

KCoreApplication::~KCoreApplication()
{
    // The destructor's body runs before `m_services` is released, so the jobs finish while the
    // services still exist.
    QThreadPool::globalInstance()->waitForDone(); // its jobs use the services
}

KCoreApplication *KCoreApplication::instance()
{
    // Gives null when there is no application object or it is of another class.
    return qobject_cast<KCoreApplication *>(QCoreApplication::instance());
}

nxl::KAppTranslators *KCoreApplication::translator() const
{
    return offered(Service::Translator, &m_services->translators);
}

kacctoutsdk::KAccountSdkProxy *KCoreApplication::getAccountSDK() const
{
    return offered(Service::AccountSdk, &m_services->accountSdk);
}

KPluginManager *KCoreApplication::getPluginMgr() const
{
    return offered(Service::PluginManager, &m_services->plugins);
}

DUdInfoC *KCoreApplication::getDcInfo() const
{
    return offered(Service::DataCollection, DUdInfoC::instance());
}

KDomainMgr *KCoreApplication::getDomainMgr() const
{
    return offered(Service::Domains, &m_services->domains);
}

KLibraries *KCoreApplication::libraries() const
{
    return offered(Service::Libraries, &m_services->libraries);
}

zullite::KAsyncScheduler *KCoreApplication::asyncScheduler() const
{
    return offered(Service::Scheduler, &m_services->scheduler);
}

void KCoreApplication::setServiceAvailable(Service service, bool available)
{
    const unsigned bit = 1u << int(service);
    // Both updates are single atomic operations, so threads changing different services at once do
    // not lose each other's bits.
    if (available)
        m_services->withdrawn &= ~bit;
    else
        m_services->withdrawn |= bit;
}
