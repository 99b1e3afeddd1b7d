#pragma once

// The messages of the web-API kit.

#include "messages/quonapi_types.h"
#include "messages/quonclouddoc_types.h"
#include "messages/quonothers_types.h"

#include <QMetaType>

Q_DECLARE_METATYPE(quonapi::QuonApiResult)
