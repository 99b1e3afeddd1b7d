#pragma once

#include <QDataStream>
#include <QEasingCurve>
#include <QMatrix4x4>
#include <QMetaType>
#include <QPolygon>
#include <QQuaternion>
#include <QSizePolicy>
#include <QString>
#include <QTextLength>
#include <QTransform>
#include <QVariant>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <utility>
#include <vector>

// Values that QSettings streams into a settings file and that the suite's own settings never hold: a type of another
// program's, lists nested as deep as a reader may be asked to go, and an easing curve with parameters.

namespace test {

/// A type of another program's, which it registered to keep in its settings.
struct ProgramsOwnType
{
    qint32 number = 0;
    QString name;
};

inline QDataStream &operator<<(QDataStream &stream, const ProgramsOwnType &value)
{
    return stream << value.number << value.name;
}

inline QDataStream &operator>>(QDataStream &stream, ProgramsOwnType &value)
{
    return stream >> value.number >> value.name;
}

/// Lets QSettings stream the type by its name, as the program that owns it does.
inline void registerProgramsOwnType()
{
    qRegisterMetaTypeStreamOperators<ProgramsOwnType>("ProgramsOwnType");
}

/// A list of one list of one list..., `depth` lists in all, around `innermost`.
inline QVariant nestedLists(int depth, const QVariant &innermost = 1)
{
    QVariant value = innermost;
    for (int level = 0; level < depth; ++level)
        value = QVariantList{value};
    return value;
}

inline QEasingCurve elasticCurve()
{
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setAmplitude(2);
    curve.setPeriod(0.5);
    return curve;
}

/// A value of each type of the graphics and widgets modules that Qt streams as a row of numbers, by the type's name.
inline std::vector<std::pair<const char *, QVariant>> graphicsValues()
{
    return {
        {"QPolygon", QPolygon(QVector<QPoint>{{1, 2}, {3, 4}})},
        {"QPolygonF", QPolygonF(QVector<QPointF>{{1.5, 2}})},
        {"QTransform", QTransform(1, 2, 3, 4, 5, 6)},
        {"QMatrix4x4", QMatrix4x4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)},
        {"QVector2D", QVector2D(1, 2)},
        {"QVector3D", QVector3D(1, 2, 3)},
        {"QVector4D", QVector4D(1, 2, 3, 4)},
        {"QQuaternion", QQuaternion(1, 2, 3, 4)},
        {"QTextLength", QTextLength(QTextLength::PercentageLength, 50)},
        {"QSizePolicy", QVariant::fromValue(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed))},
    };
}

} // namespace test

Q_DECLARE_METATYPE(test::ProgramsOwnType)
