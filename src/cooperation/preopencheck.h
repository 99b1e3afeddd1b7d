#pragma once

#include <QtGlobal>

/// The answers so far to the checks that run before one cloud document opens.
struct CheckState
{
    int serial = 0; ///< tells this check from an earlier one of the same document
    qint64 historyVersion = 0;

    bool noticeShown = false;
    bool noticeKeptBack = false;
    bool clientLocked = false;
    bool userEditing = false;
    bool inOnlineMode = false;
    bool isFinalFile = false;
    bool fileEditable = true;
    bool onlineNotAnswered = false;

    bool pendingCooperation = false;
    bool pendingOnlineTag = false;
    bool pendingFinalFile = false;
    bool pendingPermission = false;
    bool pendingGroupTag = false;

    bool isPending() const;
    /// Takes the answer about the file's tag or about its group's. Once one says yes, the other is not waited for.
    void addOnlineModeAnswer(bool replied, bool tagged);
    /// Counts the tag queries that are still open as failed.
    void giveUpOnTags();
    /// Whether the document has to open in reading mode, where the product has that mode; logs why.
    bool needsReadingMode() const;
};
