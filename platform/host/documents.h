#pragma once

#include <QString>

class KZephMainWindow;
class KZephSubPage;

/// Opens a web address, a file, or the start page's document of that name, with or without its extension. Null
/// when there is no such thing.
KZephSubPage *openByName(KZephMainWindow *window, const QString &name);

/// Opens the first document that the start page lists of the cloud. Null when it lists none.
KZephSubPage *openFirstCloudDocument(KZephMainWindow *window);

/// Runs the event loop until the start page has listed the cloud, for a few seconds at most.
void waitForCloudListing(KZephMainWindow *window);

/// Runs the event loop until the sub page has stopped loading; true when it then shows its document.
bool waitUntilOpen(KZephSubPage *subPage);
