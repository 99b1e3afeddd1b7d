/*
 * Picks the tip for a full space or a file that is too large. When no tip can be shown, both
 * reference arguments keep their values, so the caller has to set them beforehand.
 */
#include "controls/limitguide.h"

#include "services/veskermgr.h"

namespace knubodlg {

void getLimitGuideTip(LimitKind limitKind, QString &text, UploadFailHandleType &kind)
{
    KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();
    if (limitKind == LimitKind::SpaceFull && tips->canShowSpaceFullTip()) {
        text = tips->getSpaceFullTipInfo().errorMessage;
        kind = UploadFailHandleType::ExpandSpace;
    } else if (limitKind == LimitKind::FileSize && tips->canShowFileSizeTip()) {
        text = tips->getFileSizeTipInfo().errorMessage;
        kind = UploadFailHandleType::UpgradeFileSize;
    }
}

} // namespace knubodlg
