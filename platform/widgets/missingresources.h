#pragma once

#include <QString>

/// Notes in the log, once for each name, that a resource was asked for and is not there. Thread-safe.
void reportMissingResource(const QString &kind, const QString &name);

/// From now on reports every bare key, such as "ZUL_E_EXISTS", that no translation words.
void watchMissingTexts();
