// The settings files, which a person, another program or a damaged disk may have changed: whatever they hold reads,
// and what was read writes and reads back the same.

#include "fuzz/fuzz.h"
#include "os/inifile.h"

namespace {

bool sameSettings(const QVariantMap &one, const QVariantMap &other)
{
    if (one.keys() != other.keys())
        return false;
    for (auto value = one.cbegin(); value != one.cend(); ++value) {
        // Equal, or alike on the disk: a NaN is no less itself for comparing unequal. A time zone that QTimeZone
        // knows by its name alone may come back as one that it writes with its offset, at the same moment.
        const QVariant &again = other.value(value.key());
        if (*value != again && os::iniValue(*value) != os::iniValue(again))
            return false;
    }
    return true;
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    static const bool quiet = (os::setDamagedValueLog([](const QString &) {}), true);
    Q_UNUSED(quiet)

    const QVariantMap read = os::parseIni(input);
    const QByteArray written = os::iniText(read);
    const QVariantMap again = os::parseIni(written);
    require(sameSettings(read, again));
}
