/*
 * Reads configuration-centre items as the values of their first record, with each missing step
 * giving null or an empty map instead of an error.
 */
#include "config/dvxitem.h"

#include "widgets/dralvex.h"

namespace dvx {

namespace {

KDralvexDataPtr firstChild(const KDralvexDataPtr &item)
{
    // value(0) yields a null pointer for an item without children, where indexing would be out of
    // range.
    return item ? item->children().value(0) : nullptr;
}

KDralvexValueMap valuesOf(const KDralvexDataPtr &record)
{
    return record ? record->values() : KDralvexValueMap();
}

} // namespace

KDralvexDataPtr firstRecord(qint64 item)
{
    const KDralvex *client = KDralvex::getInstance();
    return client ? firstChild(client->getData(item)) : nullptr;
}

KDralvexDataPtr firstRecord(qint64 project, qint64 item)
{
    const KDralvex *client = KDralvex::getInstance();
    return client ? firstChild(client->getData(project, item)) : nullptr;
}

KDralvexValueMap values(qint64 item)
{
    return valuesOf(firstRecord(item));
}

KDralvexValueMap values(qint64 project, qint64 item)
{
    return valuesOf(firstRecord(project, item));
}

std::optional<bool> boolean(const KDralvexValueMap &values, const QString &key)
{
    const KDralvexValuePtr value = values.value(key);
    // Nothing is converted: a number 1 or a text "true" gives no result, and the caller's default
    // applies.
    if (!value || value->type != KDralvexValue::Type::Boolean)
        return std::nullopt;
    return value->boolean;
}

} // namespace dvx
