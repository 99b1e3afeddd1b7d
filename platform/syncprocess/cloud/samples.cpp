#include "syncprocess/cloud/samples.h"

#include "os/namedmutex.h"

#include <QDir>
#include <QJsonArray>

namespace cloud {
namespace {

bool addDocument(const Folder &folder, QJsonObject attributes)
{
    QJsonArray texts = attributes.take("earlierTexts").toArray();
    const int repeats = qMax(1, attributes.take("textRepeats").toInt(1));
    texts.append(attributes.take("text").toString().repeated(repeats));

    const auto file =
        folder.addFile(attributes.value("name").toString(), texts.takeAt(0).toString().toUtf8(), attributes);
    if (!file)
        return false;
    bool added = true;
    for (const QJsonValue &text : qAsConst(texts))
        added = added && folder.addVersion(file->id, text.toString().toUtf8(), file->modifier());
    return added;
}

} // namespace

bool createSampleCloud(const Folder &folder, SampleDocuments documents)
{
    os::NamedMutex mutex("sample cloud");
    if (!mutex.lock())
        return false;
    if (QFile::exists(folder.description().path()))
        return true;

    QJsonObject description;
    QJsonArray entries;
    for (const QFileInfo &file : QDir(":/cloudsamples").entryInfoList(QDir::Files, QDir::Name)) {
        QJsonObject sample = JsonStore(file.filePath()).read();
        if (sample.isEmpty())
            return false;
        for (const QJsonValue entry : sample.take("documents").toArray())
            entries.append(entry);
        description = merged(description, sample);
    }

    bool created = folder.description().merge(description);
    if (documents == SampleDocuments::With) {
        for (const QJsonValue &entry : qAsConst(entries))
            created = created && addDocument(folder, entry.toObject());
    }
    return created;
}

} // namespace cloud
