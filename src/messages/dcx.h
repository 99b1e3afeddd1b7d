#pragma once

// The messages of the collaboration service. Its replies arrive as bytes; those that do not decode are failed replies.

#include "messages/dcx_types.h"

#include <optional>
#include <string>

std::optional<dcx::DcxIpcResult> decodeDcxIpcResult(const std::string &bytes);
std::optional<dcx::SubscribeDocCollaborativeStatusResult> decodeDcxSubscribeResult(const std::string &bytes);
