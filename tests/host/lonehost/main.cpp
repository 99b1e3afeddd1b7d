// A host that takes the hand-overs of later starts and does nothing else: `lonehost ADDRESS_SPACE DESCRIPTORS [SPARE]`
// runs it with at most that many bytes of address space and open descriptors, 0 keeping a limit as it is, or with
// SPARE descriptors beside those that it has open once it listens. It writes "host" once it listens, and a line for
// each hand-over that it takes, whose documents it answers as opened, up to one named "untold", whose fate and those
// after it it never tells.

#include "host/singleinstance.h"

#include <QCoreApplication>

#include <QDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

/// A hand-over of the longest documents is shown by its start.
constexpr int kShownLength = 200;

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
                             answer({handover::Fate::Opened});
                         }
                     });
    if (!leaveSpare(argc == 4 ? argv[3] : nullptr))
        return EXIT_FAILURE;
    say("host");
    return application.exec();
}
