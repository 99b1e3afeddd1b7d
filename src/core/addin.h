#pragma once

class QObject;
class QString;

namespace KNuboDlgQuon {
class KNubodlgQuonApiProxy;
}

/// What the lower folders may ask of the add-in's singleton.
///
/// Widgets of the add-in live in the host's windows and can outlast the singleton, so ask for instance() at each use
/// and keep neither it nor what it hands out.
class IAddIn
{
public:
    /// The living singleton; null before the host has initialised the add-in and after it has freed it.
    static IAddIn *instance();

    /// Whether the sync process named this feature, in any letter case; false until its list has arrived.
    virtual bool isFeatureSupported(const QString &name) const = 0;

    /// Forgets who co-edits the file.
    virtual bool clearCooperativeDoc(const QString &fileId) = 0;

    /// The web-API kit client, made and initialised on first use.
    virtual KNuboDlgQuon::KNubodlgQuonApiProxy *quonApiProxy() = 0;

    /// The singleton as the sender of its signals, which are connected by their signature strings.
    virtual QObject *object() = 0;

protected:
    ~IAddIn();

    static void setInstance(IAddIn *addIn);
};
