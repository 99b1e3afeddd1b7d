// Another process that looks at the reading-mode tag of the document its argument names. Prints the byte, or "none".

#include <QCryptographicHash>
#include <QSharedMemory>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 1;
    const QByteArray digest = QCryptographicHash::hash(argv[1], QCryptographicHash::Md5).toHex();
    QSharedMemory tag("_#_READINGMODE_KEY_" + digest + "_#_");
    if (tag.attach(QSharedMemory::ReadOnly))
        std::printf("%d", *static_cast<const char *>(tag.constData()));
    else
        std::printf("none");
    return 0;
}
