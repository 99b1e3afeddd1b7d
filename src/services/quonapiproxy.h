#pragma once

#include <QLibrary>
#include <QObject>

#include <memory>

template <typename Data>
class IQuonApiCallback;

namespace KNuboDlgQuon {

/// Finds and loads the web-API kit library and forwards calls to it. Without the library every call fails.
class KNubodlgQuonApiProxy : public QObject
{
    Q_OBJECT

public:
    using Callback = std::weak_ptr<IQuonApiCallback<QByteArray>>;

    KNubodlgQuonApiProxy();

    bool init();

    /// Stops the kit. Its library stays mapped until the process ends.
    void unInit();

    /// True when the kit took the call. It answers later, on any thread, if the callback still exists by then.
    bool call(const QString &apiName, const QByteArray &encodedArg, Callback callback);

private:
    using Entry = void (*)();
    using CallEntry = void (*)(const QString &, const QByteArray &, Callback);

    bool _loadLib();
    static QString _quonApiLibPath();

    QLibrary m_library;
    Entry m_funcQuonApiInit = nullptr;
    Entry m_funcQuonApiFree = nullptr;
    CallEntry m_funcQuonApiCall = nullptr;
};

} // namespace KNuboDlgQuon
