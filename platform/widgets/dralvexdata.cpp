#include "widgets/dralvexdata.h"

#include <QJsonArray>

namespace {

KDralvexValueMap toValueMap(const QJsonObject &json);

KDralvexValuePtr toValue(const QJsonValue &json)
{
    using Type = KDralvexValue::Type;
    const auto value = QSharedPointer<KDralvexValue>::create();
    switch (json.type()) {
    case QJsonValue::Bool:
        value->type = Type::Boolean;
        value->boolean = json.toBool();
        return value;
    case QJsonValue::Double:
        value->type = Type::Number;
        value->number = json.toDouble();
        return value;
    case QJsonValue::String:
        value->type = Type::Text;
        value->text = json.toString();
        return value;
    case QJsonValue::Object:
        value->type = Type::Object;
        value->object = toValueMap(json.toObject());
        return value;
    case QJsonValue::Array:
        value->type = Type::Array;
        for (const QJsonValue entry : json.toArray())
            value->array.append(toValue(entry));
        return value;
    default:
        return {};
    }
}

KDralvexValueMap toValueMap(const QJsonObject &json)
{
    KDralvexValueMap values;
    for (auto entry = json.begin(); entry != json.end(); ++entry)
        values.insert(entry.key(), toValue(entry.value()));
    return values;
}

} // namespace

KDralvexDataPtr KDralvexData::itemFromJson(const QJsonValue &json)
{
    const auto item = QSharedPointer<KDralvexData>::create();
    const QJsonArray records = json.isArray() ? json.toArray() : QJsonArray{json};
    for (const QJsonValue &entry : records) {
        const auto record = QSharedPointer<KDralvexData>::create();
        record->m_values = entry.toObject();
        record->m_enabled = record->m_values.take("$enabled").toBool(true);
        record->m_expired = record->m_values.take("$expired").toBool(false);
        item->m_children.append(record);
    }
    return item;
}

KDralvexValueMap KDralvexData::values() const
{
    return toValueMap(m_values);
}
