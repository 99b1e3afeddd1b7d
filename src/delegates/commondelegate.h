#pragma once

#include "delegates/tabstatusdelegate.h"

namespace knubodlg {

/// The delegate of plain pages, and the base of all others: follows the tab's title and icon.
class CommonTabStatusDelegate : public TabStatusDelegate
{
    Q_OBJECT

public:
    QString displayName() override;
    bool onRefreshData() override;
    int elementState(PaneElement) override { return kElementUnrestricted; }

protected:
    void bindTab(KZephTab *tab) override;

protected slots:
    void onTabIconChanged();

private:
    QMetaObject::Connection m_iconConnection;
};

/// The delegate of plain pages that are titled by the page, and not by its tab.
class SpecialTabStatusDelegate : public CommonTabStatusDelegate
{
    Q_OBJECT

public:
    bool onRefreshData() override;
};

} // namespace knubodlg
