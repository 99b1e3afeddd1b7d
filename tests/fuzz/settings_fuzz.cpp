// The settings files, which a person, another program or a damaged disk may have changed: whatever they hold reads in
// a time, memory and stack that its size bounds, every key is asked for, and what was read writes and reads back the
// same. The seeds hold values that Qt writes and that are not read here, time zones by name, by path and with their
// offset, QRegExps whose patterns Qt would compile, and a program's own type.

#include "fuzz/fuzz.h"
#include "os/inifile.h"
#include "os/storedvariant.h"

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

    // Reading decodes the value of every key.
    const QVariantMap read = os::parseIni(input);
    require(sameSettings(read, os::parseIni(input)));

    const QByteArray written = os::iniText(read);
    const QVariantMap again = os::parseIni(written);
    require(sameSettings(read, again));
    require(os::iniText(again) == written);

    // The input's bytes as those of a stored value, which reach every type of the decoder without a file's escapes.
    for (const auto read : {os::storedVariant, os::storedDateTime}) {
        if (const std::optional<QVariant> value = read(input)) {
            const QVariantMap stored = {{"k", *value}};
            require(sameSettings(stored, os::parseIni(os::iniText(stored))));
        }
    }
}
