// A host that takes the hand-overs of later starts and does nothing else: `lonehost ADDRESS_SPACE DESCRIPTORS` runs
// it with at most that many bytes of address space and open descriptors, 0 keeping a limit as it is. It writes "host"
// once it listens, and a line for each hand-over that it takes.

#include "host/singleinstance.h"

#include <QCoreApplication>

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

int main(int argc, char **argv)
{
    if (argc != 3 || !limit(RLIMIT_AS, argv[1]) || !limit(RLIMIT_NOFILE, argv[2]))
        return EXIT_FAILURE;
    QCoreApplication application(argc, argv);
    SingleInstance instance;
    if (instance.start({}, true) != SingleInstance::Start::Host)
        return EXIT_FAILURE;
    QObject::connect(&instance, &SingleInstance::documentsReceived,
                     [](const QStringList &documents) { say(documents.join(' ').left(kShownLength)); });
    say("host");
    return application.exec();
}
