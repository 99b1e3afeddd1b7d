#pragma once

#include <QDataStream>
#include <QEasingCurve>
#include <QMetaType>
#include <QString>
#include <QVariant>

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

} // namespace test

Q_DECLARE_METATYPE(test::ProgramsOwnType)
