#pragma once

#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class QFileSystemWatcher;

namespace kacctoutsdk {

/// One notification, alive while it is being delivered.
class ITaskContext
{
public:
    explicit ITaskContext(QVariantMap result)
        : m_result(std::move(result))
    {
    }

    QVariantMap result() const { return m_result; }

private:
    QVariantMap m_result;
};

/// Brings the results of the suite's tools, which run in processes of their own, to those who wait for them.
/// A result travels as a file in the folder "notifications" of the data folder.
class NotifyRegistry : public QObject
{
public:
    /// True takes the result, and ends the registration. False passes it on to the next one.
    using Callback = std::function<bool(std::weak_ptr<ITaskContext> context)>;

    /// `queryMethod` names the kind of result within the notification. A registration ends with its receiver.
    bool registerNotify(const QString &name, const QString &queryMethod, QObject *receiver, Callback callback);

    /// The tool's side. False when the result could not be left, and once the host that started the tool has ended.
    static bool post(const QString &name, const QString &queryMethod, const QVariantMap &result);

private:
    struct Registration
    {
        QString name;
        QString queryMethod;
        QPointer<QObject> receiver;
        Callback callback;
    };

    void collect();
    void deliver(const QVariantMap &notification);

    QList<std::shared_ptr<Registration>> m_registrations;
    QFileSystemWatcher *m_watcher = nullptr;
};

} // namespace kacctoutsdk
