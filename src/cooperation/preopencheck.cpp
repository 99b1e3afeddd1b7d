#include "cooperation/preopencheck.h"

#include "config/log.h"
#include "core/featureswitches.h"

bool CheckState::isPending() const
{
    return pendingCooperation || pendingOnlineTag || pendingFinalFile || pendingPermission || pendingGroupTag;
}

void CheckState::addOnlineModeAnswer(bool replied, bool tagged)
{
    inOnlineMode = inOnlineMode || tagged;
    onlineNotAnswered = !replied;
    if (inOnlineMode)
        pendingOnlineTag = pendingGroupTag = false;
}

void CheckState::giveUpOnTags()
{
    onlineNotAnswered = onlineNotAnswered || pendingOnlineTag;
    pendingOnlineTag = pendingGroupTag = pendingFinalFile = false;
}

bool CheckState::needsReadingMode() const
{
    if (inOnlineMode) {
        if (clientLocked)
            logInfo("[ReadingMode] checkItemStatus: HasClientLocked=true");
        return clientLocked;
    }
    if (!KNuboDlgHelper::isCloudDocReadingModeEnabled() || historyVersion != 0 || (fileEditable && !userEditing))
        return false;
    logInfo("[ReadingMode] checkItemStatus: FileEditable=%1 HasUserEditing=%2", fileEditable, userEditing);
    return true;
}
