#pragma once

#include "widgets/litecontentdlg.h"

/// A content dialog that tells which of its buttons closed it.
class KFileLabelDialog : public KLiteContentDlg
{
    Q_OBJECT

public:
    using KLiteContentDlg::KLiteContentDlg;

    void done(int result) override;

signals:
    /// With a KLiteContentDlg::ButtonType.
    void closeDlg(int doneButtonType);
};
