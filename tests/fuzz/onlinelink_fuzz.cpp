// The links on which the host shows a document online, made from what the cloud says of the document, and read back
// as the host reads them.

#include "fuzz/fuzz.h"
#include "loading/links.h"
#include "shell/clouddocspage.h"

#include <QFileInfo>

namespace {

/// The name as the link gives it back: its last part, where a line feed stands in for an ampersand.
QString nameInLink(const QString &fileName)
{
    return QFileInfo(QString(fileName).replace('&', '\n')).fileName().replace('\n', '&');
}

void readBack(const QString &link, const LoadingInfoV2 &page)
{
    const std::optional<CloudDocsLink> parsed = CloudDocsLink::parse(link);
    fuzz::require(parsed.has_value());
    const QString &fileId = page.cloudFileInfo.fileId;
    if (!fileId.contains('&'))
        fuzz::require(parsed->fileId == fileId);
    if (!page.fileName.contains('\n') && !fileId.contains('&'))
        fuzz::require(parsed->fileName == nameInLink(page.fileName));
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    // File id, file name, the command that opens it, and its version, apart by tabs.
    const QStringList fields = QString::fromUtf8(input).split('\t');
    LoadingInfoV2 page;
    page.cloudFileInfo.fileId = fields.value(0);
    page.fileName = fields.value(1);
    page.openCommand = fields.value(2);
    page.cloudVersion = fields.value(3).toLongLong();

    for (const bool isFinal : {false, true})
        readBack(loading::onlineDocumentLink(page, isFinal), page);
    readBack(loading::deniedDownloadLink(page, std::nullopt), page);
    readBack(loading::deniedDownloadLink(page, loading::OpenOrigin{fields.value(4), fields.value(5), 1}), page);
}
