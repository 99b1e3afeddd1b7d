#pragma once

// The typed requests of the sync process and their results.

#include "messages/ipc.h"
#include "messages/nubo_types.h"
#include "messages/results_types.h"

// Reply slots name their result without its namespace.
using tyx::nubo::BatchQueryUserDataResult;
using tyx::nubo::CancelStarItemResult;
using tyx::nubo::CheckCurrentOnSecretFolderResult;
using tyx::nubo::CloudItemsMoveToResult;
using tyx::nubo::EnableQuickAccessResult;
using tyx::nubo::GetCloudFileInfoResult;
using tyx::nubo::GetFileStatusResult2022;
using tyx::nubo::GetRecentFilesResult;
using tyx::nubo::GetUserThumbnailResult;
using tyx::nubo::QueryQuickAccessStateResult;
using tyx::nubo::RenameResult;
using tyx::nubo::SetQuickAccessItemResult;
using tyx::nubo::SetStarItemResult;
using tyx::nubo::SubscribeDocCollaborativeStatusResult;
using tyx::nubo::VerifyQuickAccessItemResult;
