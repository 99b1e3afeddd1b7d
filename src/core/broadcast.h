#pragma once

#include <QString>

/// The value that a broadcast of the sync process ("act=broadcast&key=value&...") gives to `key`; the last one when it
/// gives several. Empty when it gives none or `message` is no broadcast. Prefix and key match in any letter case.
QString broadcastValue(const QString &message, const QString &key);
