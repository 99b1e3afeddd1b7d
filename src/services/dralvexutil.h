#pragma once

#include <QObject>

#include <memory>

namespace nxl {
class KTYXCloudSettings;
}

/// The loading window's switches. Those of the relay between devices come from the configuration centre and are
/// mirrored into the settings, which answer while the centre is still loading.
class KNuboDlgDralvexUtil : public QObject
{
    Q_OBJECT

public:
    static KNuboDlgDralvexUtil *instance();

    /// Whether a document may open at the page where the user left it on another device.
    bool isDocumentPagePosRelayEnabled();

    // These two are read once per process.
    static bool isCloudDiagnosticToolEnabled();
    static bool isSupportCloudLoadErrPageContentBtn();

private slots:
    void onDvxCfgInited();

private:
    KNuboDlgDralvexUtil();
    ~KNuboDlgDralvexUtil() override;

    void ensureInit();
    void loadSoftbussDvxCfgData();

    bool m_initStarted = false;
    bool m_enableDocumentPagePosRelay = true;
    bool m_enabledSelectPosRelay = true;
    std::unique_ptr<nxl::KTYXCloudSettings> m_settings;
};
