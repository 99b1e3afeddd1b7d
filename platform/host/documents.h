#pragma once

#include "host/handover.h"

#include <QString>

class KZephMainWindow;
class KZephSubPage;

/// What opening a document by its name came to.
struct OpenedByName
{
    KZephSubPage *page; ///< null when it did not open
    handover::Fate fate;
};

/// Opens a web address, a file, or the start page's document of that name, with or without its extension.
OpenedByName openNamed(KZephMainWindow *window, const QString &name);

/// The page of openNamed(), null when there is no such thing.
KZephSubPage *openByName(KZephMainWindow *window, const QString &name);

/// Opens the first document that the start page lists of the cloud. Null when it lists none.
KZephSubPage *openFirstCloudDocument(KZephMainWindow *window);

/// Runs the event loop until the start page has listed the cloud, for a few seconds at most. False when it has not,
/// or the sync process does not run.
bool waitForCloudListing(KZephMainWindow *window);

/// Runs the event loop until the sub page has stopped loading; true when it then shows its document, itself or as
/// the window's online page of it.
bool waitUntilOpen(KZephMainWindow *window, KZephSubPage *subPage);
