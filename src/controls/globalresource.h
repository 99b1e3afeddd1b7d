#pragma once

#include "controls/documenttypes.h"

#include <QObject>

namespace knubodlg::helper {

/// The translation context of the texts that several classes show or compare.
class KNuboGlobalResource : public QObject
{
    Q_OBJECT

public:
    static QString translate(const char *text);
};

/// The labels that a cloud location starts with, before translation.
namespace label {

inline constexpr char kNotSaved[] = "Not saved";
inline constexpr char kMyDevice[] = "my device";
inline constexpr char kEnterprise[] = "enterprise";
inline constexpr char kSharedFolder[] = "share\\share folder";
inline constexpr char kReceivedFile[] = "share\\recv file";
inline constexpr char kSentFile[] = "share\\send file";
inline constexpr char kTeamSecretFolder[] = "team document\\secret folder";
inline constexpr char kSecretFolder[] = "TYX Cloud Document\\secret folder";

} // namespace label

/// Empty for a reason that has no text.
QString getRenameNotSupportText(RenameNotSupportType reason);

} // namespace knubodlg::helper
