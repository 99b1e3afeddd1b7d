/*
 * Looks up named function switches, either afresh on each call or through a process-wide cache of
 * first answers.
 */
#include "config/funcswitch.h"

#include "runtime/switches.h"

#include <QHash>
#include <QMutex>

bool funcSwitch(const QString &name, bool byDefault)
{
    return nxl::product::getFuncSwitchState(name, byDefault, nxl::product::NXLRegInfo());
}

bool funcSwitchOnce(const QString &name, bool byDefault)
{
    static QMutex mutex;
    static QHash<QString, bool> answers;

    const QMutexLocker lock(&mutex);
    // Only the first call's default can matter; a later call with another default gets the stored
    // answer.
    if (!answers.contains(name))
        answers.insert(name, funcSwitch(name, byDefault));
    return answers.value(name);
}
