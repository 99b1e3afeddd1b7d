// The reading-mode tag of a document is one byte of shared memory, named after its path: 1 is on, 0 is off.

#include "entry/export.h"

#include <QCryptographicHash>
#include <QSharedMemory>
#include <QVariant>

namespace {

constexpr int kTagSize = 1;

QString readingModeKey(const QString &filePath)
{
    const QByteArray digest = QCryptographicHash::hash(filePath.toUtf8(), QCryptographicHash::Md5);
    return QStringLiteral("_#_READINGMODE_KEY_%1_#_").arg(QLatin1String(digest.toHex()));
}

} // namespace

KNuboDlg::StringMap KNuboDlg::writeReadingModeTag(const StringMap &args)
{
    const QString filePath = args["filePath"];
    const bool readingMode = QVariant(args["readingMode"]).toBool();
    if (filePath.isEmpty())
        return {};

    const QString key = readingModeKey(filePath);
    QPointer<QSharedMemory> &memory = m_readingModeMemories[key];
    if (!memory) {
        if (!readingMode)
            return {};
        memory = new QSharedMemory(key, this);
    }
    if (!memory->isAttached() && !memory->attach() && !memory->create(kTagSize))
        return {};
    if (!memory->lock())
        return {};

    auto *tag = static_cast<char *>(memory->data());
    if (tag)
        *tag = readingMode;
    const bool unlocked = memory->unlock();
    return {{"result", tag && unlocked ? "true" : "false"}};
}

KNuboDlg::StringMap KNuboDlg::clearReadingModeTag(const StringMap &args)
{
    // Deleting detaches. The byte stays as it is for a process that is still attached.
    if (const QString filePath = args["filePath"]; !filePath.isEmpty())
        delete m_readingModeMemories.take(readingModeKey(filePath));
    return {};
}

KNUBO_EXPORT KNuboDlg::StringMap WriteReadingModeTag(const KNuboDlg::StringMap &args)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.writeReadingModeTag(args); });
}

KNUBO_EXPORT KNuboDlg::StringMap ClearReadingModeTag(const KNuboDlg::StringMap &args)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.clearReadingModeTag(args); });
}
