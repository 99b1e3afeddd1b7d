/*
 * Copies the first record of a configuration-centre item into the cloud configuration store, each
 * key behind a prefix. init() loads at once if the project is ready and otherwise waits for its
 * init event; both ways end in load(). That reads the values, converts them to variants and writes
 * them, and then, if asked to, watches for changes. Each change event repeats the read, conversion
 * and write.
 */
#include "config/clouddralvexproxy.h"

#include "config/dvxitem.h"
#include "config/dvxmgr.h"
#include "runtime/kcc.h"
#include "widgets/dralvex.h"

#include <QCoreApplication>

namespace {

// The leading 1 is the code that Qt's SLOT() macro puts before a slot's signature. The slot is
// found by this text at run time, so renaming it or changing its parameters means changing the
// string too.
constexpr char kUpdateSlot[] = "1onWatchDvxDataUpdateEvent(qint64, qint64)";

constexpr qint64 kCommerceProject = 119;
constexpr qint64 kAssistantProject = 128;

khc::ProjectType projectTypeOf(qint64 project)
{
    switch (project) {
    case kCommerceProject:
        return khc::ProjectType::Commerce;
    case kAssistantProject:
        return khc::ProjectType::Assistant;
    default:
        return khc::ProjectType::General;
    }
}

} // namespace

KCloudDralvexProxy::KCloudDralvexProxy(QObject *parent, bool watchUpdates)
    : QObject(parent)
    , m_watchUpdates(watchUpdates)
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KCloudDralvexProxy::onAppQuit);
}

bool KCloudDralvexProxy::init(qint64 project, qint64 item, const QString &prefix)
{
    if (project < 1 || item < 1 || prefix.isEmpty())
        return false;
    // These have to be set before load(), which may run within this call. True means that the
    // arguments were accepted, not that anything has been copied.
    m_project = project;
    m_item = item;
    m_prefix = prefix;

    KDralvex *client = KDralvex::getInstance();
    if (client && client->hasInitFinished(project)) {
        load();
    } else if (client) {
        m_initSubscription = client->subscribeProjectInit(
            project, this, std::bind_front(&KCloudDralvexProxy::onWatchDvxDataInitEvent, this));
    }
    return true;
}

void KCloudDralvexProxy::load()
{
    writeToCloudConfig(toVariantMap(readValues(m_item)));
    if (KDralvex *client = KDralvex::getInstance(); client && m_watchUpdates)
        client->addWatch(m_project, m_item, this, kUpdateSlot);
}

void KCloudDralvexProxy::onAppQuit()
{
    if (KDralvex *client = KDralvex::getInstance())
        client->removeWatch(m_project, m_item, this, kUpdateSlot);
}

void KCloudDralvexProxy::onWatchDvxDataInitEvent(qint64 project, bool)
{
    if (project != m_project)
        return;
    // One init event is enough; dropping the subscription keeps a later one from loading and
    // adding the watch again.
    disconnect(m_initSubscription);
    load();
}

void KCloudDralvexProxy::onWatchDvxDataUpdateEvent(qint64, qint64 item)
{
    writeToCloudConfig(toVariantMap(readValues(item)));
}

KDralvexValueMap KCloudDralvexProxy::readValues(qint64 item) const
{
    return dvx::values(m_project, item);
}

QVariantMap KCloudDralvexProxy::toVariantMap(const KDralvexValueMap &values)
{
    QVariantMap variants;
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        const QVariant variant = valueToVariant(entry.value());
        // Null values are left out, so they do not overwrite what the store already holds under
        // that key.
        if (!entry.key().isEmpty() && !variant.isNull())
            variants.insert(entry.key(), variant);
    }
    return variants;
}

QVariant KCloudDralvexProxy::valueToVariant(const KDralvexValuePtr &value)
{
    if (!value)
        return {};
    // By way of JSON, a whole number would come back as an integer.
    if (value->type == KDralvexValue::Type::Number)
        return value->number;
    return KNubodlgDvxMgr::valueToJson(*value).toVariant();
}

void KCloudDralvexProxy::writeToCloudConfig(const QVariantMap &values) const
{
    if (m_prefix.isEmpty())
        return;
    KDralvex *client = KDralvex::getInstance();
    // Keys are only added or replaced; one that has vanished from the item keeps its stored value.
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        const QString text = entry.value().toString();
        // Non-empty texts under keys containing "i18n_" also go to the client's translation cache,
        // filed by the kind of project.
        if (client && entry.key().contains("i18n_") && !text.isEmpty())
            client->setI18nCacheToConfigCenter(text, projectTypeOf(m_project));
        nxl::kcc::flushWrite(m_prefix + entry.key(), entry.value());
    }
}
