#pragma once

#include <QString>

namespace kacctoutsdk {

/// One allowance of an account.
struct _PrivilegeInfo
{
    QString name;
    qint64 amount = 0; ///< in bytes, for the size privileges
};

/// The largest file that the account may upload.
inline constexpr char kFileSizeLimitPrivilege[] = "filesize_limit";

} // namespace kacctoutsdk
