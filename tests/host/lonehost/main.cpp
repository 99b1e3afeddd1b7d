// A host that takes the hand-overs of later starts and does nothing else: `lonehost ADDRESS_SPACE DESCRIPTORS [SPARE]`
// runs it with at most that many bytes of address space and open descriptors, 0 keeping a limit as it is, or with
// SPARE descriptors beside those that it has open once it listens. It writes "host" once it listens, and a line for
// each hand-over that it takes. It opens each document as a host would, with a few descriptors at once, and answers
// it as opened when it could, up to one named "untold", whose fate and those after it it never tells.

#include "host/singleinstance.h"

#include <QCoreApplication>

#include <QDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// A hand-over of the longest documents is shown by its start.
constexpr int kShownLength = 200;
/// What opening a document takes at once: the file, and what the toolkit opens to show it.
constexpr int kDescriptorsOfADocument = 2;

bool limit(int resource, const char *value)
{
    const rlim_t most = std::strtoull(value, nullptr, 10);
    const rlimit limits{most, most};
    return most == 0 || setrlimit(resource, &limits) == 0;
}

void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

/// Opens what a document takes, and closes it again: false when the process has too few descriptors left for that.
bool openDocument()
{
    int opened[kDescriptorsOfADocument];
    int count = 0;
    while (count < kDescriptorsOfADocument && (opened[count] = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0)
        ++count;
    for (int index = 0; index < count; ++index)
        ::close(opened[index]);
    return count == kDescriptorsOfADocument;
}

} // namespace

/// Leaves the process `spare` descriptors beside those that it has open.
bool leaveSpare(const char *spare)
{
    if (!spare)
        return true;
    // The listing's own descriptor names a folder, which the count leaves out.
    const int open = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size();
    bool number = false;
    const int more = QByteArray(spare).toInt(&number);
    return number && limit(RLIMIT_NOFILE, QByteArray::number(open + more).constData());
}

int main(int argc, char **argv)
{
    if ((argc != 3 && argc != 4) || !limit(RLIMIT_AS, argv[1]) || !limit(RLIMIT_NOFILE, argv[2]))
        return EXIT_FAILURE;
    QCoreApplication application(argc, argv);
    SingleInstance instance;
    if (instance.start({}, true) != SingleInstance::Start::Host)
        return EXIT_FAILURE;
    QObject::connect(&instance, &SingleInstance::documentsReceived,
                     [](const QStringList &documents, const SingleInstance::Answer &answer) {
                         say(documents.join(' ').left(kShownLength));
                         for (const QString &document : documents) {
                             if (document == "untold")
                                 return;
                             answer({openDocument() ? handover::Fate::Opened : handover::Fate::NotFound});
                         }
                     });
    if (!leaveSpare(argc == 4 ? argv[3] : nullptr))
        return EXIT_FAILURE;
    say("host");
    return application.exec();
}
