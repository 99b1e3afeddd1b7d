#pragma once

#include "runtime/checkedsettings.h"

#include <QVariant>

/// The cloud configuration store: values by path, shared by all processes and kept over a restart. Thread-safe.
/// Every read sees the disk and every write reaches it before it returns, so the flushing forms do the same.
namespace nxl::kcc {

QVariant value(const QString &path, const QVariant &defaultValue = {});
void setValue(const QString &path, const QVariant &value);
QVariant flushRead(const QString &path, const QVariant &defaultValue = {});
void flushWrite(const QString &path, const QVariant &value);

/// What the paths of all plug-ins start with: "tyxoffice/plugins/".
QString pluginPerfix();

/// A branch of the store, read as settings.
class KCCBaseSettings : public CheckedSettings
{
public:
    explicit KCCBaseSettings(const QString &branch);
};

/// The branch "tyxoffice/common".
class KCCCommonSettings : public KCCBaseSettings
{
public:
    KCCCommonSettings();
};

} // namespace nxl::kcc
