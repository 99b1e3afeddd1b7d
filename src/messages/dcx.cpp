/*
 * Decodes two kinds of reply as Binary; bytes that decode() refuses, empty input included, give
 * std::nullopt.
 */
#include "messages/dcx.h"

#include "messages/codec.h"

std::optional<dcx::DcxIpcResult> decodeDcxIpcResult(const std::string &bytes)
{
    return messages::decodeAs<dcx::DcxIpcResult>(bytes);
}

std::optional<dcx::SubscribeDocCollaborativeStatusResult> decodeDcxSubscribeResult(const std::string &bytes)
{
    return messages::decodeAs<dcx::SubscribeDocCollaborativeStatusResult>(bytes);
}
