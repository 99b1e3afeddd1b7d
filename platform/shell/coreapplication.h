#pragma once

#include <QApplication>

#include <memory>

class DUdInfoC;
class KDomainMgr;
class KLibraries;
class KPluginManager;

namespace kacctoutsdk {
class KAccountSdkProxy;
}
namespace nxl {
class KAppTranslators;
}
namespace zullite {
class KAsyncScheduler;
}

/// The part of the application that has no windows: the services every component of the suite shares.
/// A service can be missing, so callers check what they get.
class KCoreApplication : public QApplication
{
    Q_OBJECT

public:
    KCoreApplication(int &argc, char **argv);
    ~KCoreApplication() override;

    /// The running application; null when there is none or it is not the suite.
    static KCoreApplication *instance();

    nxl::KAppTranslators *translator() const;
    kacctoutsdk::KAccountSdkProxy *getAccountSDK() const;
    KPluginManager *getPluginMgr() const;
    DUdInfoC *getDcInfo() const;
    KDomainMgr *getDomainMgr() const;
    KLibraries *libraries() const;
    zullite::KAsyncScheduler *asyncScheduler() const;

    enum class Service { Translator, AccountSdk, PluginManager, DataCollection, Domains, Libraries, Scheduler };

    /// Withdraws a service, so that its accessor answers null, or offers it again. The object itself lives on.
    void setServiceAvailable(Service service, bool available);

private:
    template <typename T>
    T *offered(Service service, T *object) const;

    struct Services;
    std::unique_ptr<Services> m_services;
};
