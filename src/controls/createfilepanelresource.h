#pragma once

#include <QObject>

#include <functional>

namespace knubodlg {

/// Gives the add-in's texts and icons back when the application ends.
class KCreateFilePanelResource : public QObject
{
    Q_OBJECT

public:
    /// How the host is told, by its name, which module has gone.
    using ModuleReleaser = std::function<void(const QString &moduleName)>;

    explicit KCreateFilePanelResource(ModuleReleaser releaseModule = {}, QObject *parent = nullptr);

public slots:
    void slot_appAboutToQuit();

private:
    ModuleReleaser m_releaseModule;
};

} // namespace knubodlg
