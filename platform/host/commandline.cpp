#include "host/commandline.h"

#include "widgets/jsonhelper.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

/// A page-browser link carries its address in base64 of JSON.
QString addressOf(const QString &link)
{
    if (!link.startsWith("plugin://pageBrowser?"))
        return link;
    const QByteArray json = QByteArray::fromBase64(link.section('?', 1).toLatin1());
    return JsonHelper::convertByteArrayToQJson(json).value("url").toString();
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine commandLine;
    const QString first = arguments.value(1);
    if (first == "/zephcore") { // how the add-in has a link opened
        commandLine.documents = QStringList{addressOf(arguments.value(2))};
        commandLine.linkLaunch = true;
        return commandLine;
    }
    if (first == "Run" || (first.startsWith('/') && !QFileInfo::exists(first))) {
        commandLine.toolLaunch = true;
        return commandLine;
    }

    const QCommandLineOption open("open", "Opens a document of the start page, or a file.", "NAME");
    const QCommandLineOption screenshot("screenshot", "Saves a picture of the window and exits.", "FILE");
    const QCommandLineOption dark("dark", "Uses the dark skin for this run.");
    QCommandLineParser parser;
    parser.setApplicationDescription("A small office suite that hosts the cloud-document add-in.");
    parser.addHelpOption();
    parser.addOptions({open, screenshot, dark});
    parser.addPositionalArgument("files", "Files to open.", "[files...]");
    parser.process(arguments);

    commandLine.documents = parser.values(open) + parser.positionalArguments();
    for (QString &document : commandLine.documents) {
        if (QFileInfo(document).isFile())
            document = QFileInfo(document).absoluteFilePath();
    }
    commandLine.screenshot = parser.value(screenshot);
    commandLine.dark = parser.isSet(dark);
    return commandLine;
}
