// The host's requests, as the sync process reads and serves them against a cloud folder of its own.

#include "fuzz/environment.h"
#include "fuzz/fuzz.h"
#include "messages/nubo.h"
#include "messages/synclink.h"
#include "syncprocess/cloud/samples.h"
#include "syncprocess/handler.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kInputsPerCleanUp = 200;

/// The first line names the method. A generic request takes "key=value" lines; after "*" a string-list request takes
/// its lines as they stand; after "#" the rest is the encoded structure of a typed request.
synclink::Frame requestOf(const QByteArray &input)
{
    synclink::Frame frame;
    frame.kind = synclink::FrameKind::Request;
    frame.callId = "1";
    const int end = input.indexOf('\n');
    QByteArray method = input.left(end);
    const QByteArray rest = end < 0 ? QByteArray() : input.mid(end + 1);
    if (method.startsWith('#')) {
        frame.name = method.mid(1).toStdString();
        frame.body = rest.toStdString();
    } else if (method.startsWith('*')) {
        tyx::nubo::StringListArg arg;
        for (const QByteArray &line : rest.split('\n'))
            arg.arguments.push_back(line.toStdString());
        frame.name = method.mid(1).toStdString();
        frame.bodyType = synclink::kStringListType;
        frame.body = messages::encode(arg);
    } else {
        tyx::nubo::NuboIpcArg arg;
        arg.method = method.toStdString();
        for (const QByteArray &line : rest.split('\n')) {
            const int equals = line.indexOf('=');
            arg.argMap[line.left(equals).toStdString()] =
                equals < 0 ? std::string() : line.mid(equals + 1).toStdString();
        }
        frame.name = messages::kGenericMethod;
        frame.body = messages::encode(arg);
    }
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    fuzz::useOwnDataFolder();

    // Never destroyed: libFuzzer leaves through exit().
    static int argc = 1;
    [[maybe_unused]] static auto *const application = new QApplication(argc, *argv);
    QApplication::setQuitOnLastWindowClosed(false);
    fuzz::require(cloud::createSampleCloud(cloud::Folder()));
    [[maybe_unused]] static auto *const service = new syncprocess::Service;
    return 0;
}

void fuzz::run(const QByteArray &input)
{
    const syncprocess::Call call(requestOf(input));
    call.arguments();
    call.list();
    syncprocess::dispatch(call);
    QCoreApplication::processEvents();

    // The windows that requests open, and what their timers left behind.
    if (static int inputs = 0; ++inputs % kInputsPerCleanUp == 0)
        syncprocess::service().closeWindows();
}
