/*
 * Makes the Documents folder under the office home when it is missing, writes the sample texts
 * into it and returns its path.
 */
#include "host/samples.h"

#include "os/wholefile.h"
#include "runtime/dirs.h"

#include <QDir>

namespace {

struct Sample
{
    const char *name;
    const char *text;
};

constexpr Sample kSamples[] = {
    {"Welcome.docx",
     "Welcome\n\n"
     "This window is a small office suite. It exists to host the cloud-document add-in, so its documents are plain "
     "text, whatever their names say.\n\n"
     "The Home tab lists your cloud documents and the ones on this device. Double-click one to open it.\n\n"
     "The Cloud menu signs you in and out, and stops the sync process to show what happens without it.\n"},
    {"Household budget.xlsx", "Item\t\tMonthly\n\nRent\t\t950\nGroceries\t\t380\nTravel\t\t120\n"},
    {"Garden club talk.pptx", "Growing tomatoes on a balcony\n\n1. Light\n2. Pots and soil\n3. Watering\n"},
};

} // namespace

QString localSamplesFolder()
{
    const QDir folder(nxl::dirs::officeHome() + "/Documents");
    // A folder that exists is left as it is, even when empty, so samples that the user changed or
    // deleted are not written again. The path is returned even if the folder cannot be made.
    if (folder.exists() || !folder.mkpath("."))
        return folder.path();
    for (const Sample &sample : kSamples)
        os::writeWholeFile(folder.filePath(sample.name), sample.text);
    return folder.path();
}
