/*
 * Cuts the text after the broadcast prefix at each '&' and takes what follows "key=" in the pieces
 * that begin with it.
 */
#include "core/broadcast.h"

#include <QStringList>

QString broadcastValue(const QString &message, const QString &key)
{
    const QLatin1String prefix("act=broadcast&");
    if (!message.startsWith(prefix, Qt::CaseInsensitive))
        return {};

    QString value;
    const QString lead = key + '=';
    for (const QString &part : message.mid(prefix.size()).split('&')) {
        // The strict size test passes over a piece with nothing after its '=', so "a=1&a=" still
        // gives "1".
        if (part.size() > lead.size() && part.startsWith(lead, Qt::CaseInsensitive))
            value = part.mid(lead.size());
    }
    return value;
}
