/*
 * Forwards a format and its values to the modal log.
 */
#pragma once

#include "config/log.h"
#include "messages/modalprotocol.h"

void writeModalLog(const QString &format, const auto &...values)
{
    LogModule{modal::kLogModule}.info(format, values...);
}
