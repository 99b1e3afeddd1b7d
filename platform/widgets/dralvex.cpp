#include "widgets/dralvex.h"

#include "os/folders.h"
#include "os/folderwatch.h"
#include "runtime/kcc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr qint64 kNoProject = 0;
constexpr qint64 kNoItem = 0;

QString filePath()
{
    return os::dataFolder() + "/config/dralvex.json";
}

/// Nothing for a file that is broken or half written; no items when there is no file.
std::optional<QJsonObject> readItems()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

bool isLoaded(const QJsonObject &items)
{
    return !items["loading"].toBool();
}

QJsonValue itemOf(const QJsonObject &items, qint64 project, qint64 item)
{
    if (!isLoaded(items))
        return QJsonValue::Undefined;
    return items[project == kNoProject ? QString::number(item) : QString("%1/%2").arg(project).arg(item)];
}

QMetaMethod findSlot(const QObject *receiver, const char *slot)
{
    const QMetaObject *type = receiver->metaObject();
    const int index = type->indexOfMethod(QMetaObject::normalizedSignature(slot + 1)); // past SLOT()'s code digit
    if (index < 0)
        qWarning("KDralvex: No such slot %s::%s", type->className(), slot + 1);
    return type->method(index);
}

} // namespace

KDralvex::KDralvex()
    : m_items(readItems().value_or(QJsonObject()))
{
    moveToThread(QCoreApplication::instance()->thread());
    QMetaObject::invokeMethod(this, &KDralvex::followFile, Qt::QueuedConnection);
}

KDralvex *KDralvex::getInstance()
{
    if (!QCoreApplication::instance())
        return nullptr;
    static auto *const client = new KDralvex;
    return client;
}

void KDralvex::followFile()
{
    QDir().mkpath(QFileInfo(filePath()).path());
    // Read once it is replaced or its writer has closed it, never while it is half written.
    auto *watch = new os::FolderWatch({filePath()}, QCoreApplication::instance());
    connect(watch, &os::FolderWatch::changed, this, &KDralvex::reload);
    reload();
}

QJsonObject KDralvex::items() const
{
    const QMutexLocker lock(&m_itemsMutex);
    return m_items;
}

void KDralvex::reload()
{
    const std::optional<QJsonObject> after = readItems();
    if (!after)
        return;
    QMutexLocker lock(&m_itemsMutex);
    const QJsonObject before = std::exchange(m_items, *after);
    lock.unlock();

    // Slots may add and remove watches, hence the copies.
    for (const Watch &watch : QList(m_watches)) {
        const bool changed = itemOf(before, watch.project, watch.item) != itemOf(*after, watch.project, watch.item);
        if (changed && m_watches.contains(watch))
            notify(watch);
    }
    if (!isLoaded(before) && isLoaded(*after)) {
        for (const Watch &watch : std::exchange(m_initWatches, {}))
            notify(watch);
        emit initFinished();
    }
}

void KDralvex::notify(const Watch &watch)
{
    if (watch.receiver)
        watch.slot.invoke(watch.receiver, Q_ARG(qint64, watch.project), Q_ARG(qint64, watch.item));
}

bool KDralvex::hasInitFinished() const
{
    return isLoaded(items());
}

bool KDralvex::hasInitFinished(qint64) const
{
    return hasInitFinished(); // all projects come in the one file
}

KDralvexDataPtr KDralvex::getData(qint64 item) const
{
    return getData(kNoProject, item);
}

KDralvexDataPtr KDralvex::getData(qint64 project, qint64 item) const
{
    const QJsonValue json = itemOf(items(), project, item);
    return json.isObject() || json.isArray() ? KDralvexData::itemFromJson(json) : nullptr;
}

void KDralvex::addInitFinishedWatch(QObject *receiver, const char *slot)
{
    addInitFinishedWatch(kNoProject, receiver, slot);
}

void KDralvex::addInitFinishedWatch(qint64 project, QObject *receiver, const char *slot)
{
    m_initWatches.append({project, kNoItem, receiver, findSlot(receiver, slot)});
}

QMetaObject::Connection KDralvex::subscribeProjectInit(int project, QObject *context,
                                                       std::function<void(int, bool)> callback)
{
    return connect(this, &KDralvex::initFinished, context,
                   [project, callback = std::move(callback)] { callback(project, true); });
}

void KDralvex::addWatch(qint64 item, QObject *receiver, const char *slot)
{
    addWatch(kNoProject, item, receiver, slot);
}

void KDralvex::addWatch(qint64 project, qint64 item, QObject *receiver, const char *slot)
{
    const auto isDead = [](const Watch &watch) { return !watch.receiver; };
    m_watches.erase(std::remove_if(m_watches.begin(), m_watches.end(), isDead), m_watches.end());

    const Watch watch{project, item, receiver, findSlot(receiver, slot)};
    if (!m_watches.contains(watch))
        m_watches.append(watch);
}

void KDralvex::removeWatch(qint64 item, QObject *receiver, const char *slot)
{
    removeWatch(kNoProject, item, receiver, slot);
}

void KDralvex::removeWatch(qint64 project, qint64 item, QObject *receiver, const char *slot)
{
    m_watches.removeAll({project, item, receiver, findSlot(receiver, slot)});
}

void KDralvex::setI18nCacheToConfigCenter(const QString &text, khc::ProjectType type)
{
    const QString key = QString("dralvex/i18n/%1").arg(static_cast<int>(type));
    QStringList texts = nxl::kcc::value(key).toStringList();
    if (!texts.contains(text))
        nxl::kcc::setValue(key, texts << text);
}
