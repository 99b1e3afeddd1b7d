#pragma once

#include "detailpane/basedetailpane.h"

class KLiteContentLabel;

namespace knubodlg {

/// The detail pane of a page that is no document: its icon and its title.
class CommonTabDetailPane : public KBaseTabDetailPane
{
public:
    explicit CommonTabDetailPane(QWidget *parent = nullptr);

    bool canHideOnLeave() override { return true; }
    void resetContent() override;
    bool isRenameBlocked() override { return false; }
    void officeSpaceNotify(const QMap<QString, QString> &) override {}
    bool canRename() override { return false; }

protected:
    void updateState(const QList<QString> &changedKeys) override;

private:
    KLiteContentLabel *m_titleLabel;
};

} // namespace knubodlg
