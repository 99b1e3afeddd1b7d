/*
 * Reports resources that were asked for but not found, sending each distinct message once to the
 * log and once to Qt's warning output. A translator that Qt should ask last passes on the bare
 * keys that no other translator answered, so watchMissingTexts() has to run before the real
 * translators are installed.
 */
#include "widgets/missingresources.h"

#include "widgets/logger.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QSet>
#include <QTranslator>

#include <string_view>

namespace {

bool isBareKey(std::string_view text)
{
    // Needs an underscore too, so "ZUL_E_EXISTS" is a key while "OK" is not.
    return text.find('_') != text.npos && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == text.npos;
}

/// Translators are asked from the newest to the oldest, so this one sees only what all later ones left over.
class LastTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (isBareKey(sourceText) && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") != 0) // Qt's own, and optional
            reportMissingResource("text", QString("[%1] %2").arg(context, sourceText));
        // A null string tells Qt that there is no translation, so the key itself is shown.
        return {};
    }
};

} // namespace

void reportMissingResource(const QString &kind, const QString &name)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QString message = QString("missing %1: %2").arg(kind, name);
    {
        const QMutexLocker lock(&mutex);
        if (reported.contains(message))
            return;
        reported.insert(message);
    }
    // Written after the lock is released, so that slow logging holds up no other thread.
    KxLoggerLite::writeWarning("resources", message);
    qWarning().noquote() << message;
}

void watchMissingTexts()
{
    QCoreApplication::installTranslator(new LastTranslator(QCoreApplication::instance()));
}
