#pragma once

#include <QString>

class KZephMainWindow;
class KZephSubPage;

/// Opens a web address, a file, or the start page's document of that name. Null when there is no such thing.
KZephSubPage *openByName(KZephMainWindow *window, const QString &name);

/// Runs the event loop until the start page has listed the cloud, for a few seconds at most.
void waitForCloudListing(KZephMainWindow *window);

/// Runs the event loop until the sub page has stopped loading; true when it then shows its document.
bool waitUntilOpen(KZephSubPage *subPage);
