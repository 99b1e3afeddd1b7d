#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSharedPointer>

struct KDralvexValue;
class KDralvexData;

using KDralvexValuePtr = QSharedPointer<const KDralvexValue>;
using KDralvexValueMap = QMap<QString, KDralvexValuePtr>;
using KDralvexValueList = QList<KDralvexValuePtr>;
using KDralvexDataPtr = QSharedPointer<const KDralvexData>;

/// A typed value of the configuration centre. Only the member that `type` names is set; JSON's null is a null pointer.
struct KDralvexValue
{
    enum class Type { Boolean = 0, Number = 1, Text = 2, Object = 3, Array = 4 };

    Type type = Type::Boolean;
    bool boolean = false;
    double number = 0;
    QString text;
    KDralvexValueMap object;
    KDralvexValueList array;
};

/// An item of the configuration centre, or one of the records that are its children. It never changes.
class KDralvexData
{
public:
    /// From an array of records, or from a single one.
    static KDralvexDataPtr itemFromJson(const QJsonValue &json);

    QList<KDralvexDataPtr> children() const { return m_children; }

    /// A record's values.
    KDralvexValueMap values() const;
    /// The same as a JSON object.
    QJsonValue jsonValue() const { return m_values; }

    /// False for a record that was withdrawn ("$enabled": false).
    bool isEnabled() const { return m_enabled; }
    /// True for a record whose time is over ("$expired": true).
    bool isExpired() const { return m_expired; }

private:
    QList<KDralvexDataPtr> m_children;
    QJsonObject m_values;
    bool m_enabled = true;
    bool m_expired = false;
};
