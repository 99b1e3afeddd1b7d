#pragma once

#include "delegates/onlinedelegate.h"

namespace knubodlg {

/// The delegate of online flow charts and mind maps.
class ProcessonTabStatusDeledate : public OnlineTabStatusDelegate
{
    Q_OBJECT

public:
    ProcessonTabStatusDeledate();

    bool onRefreshData() override;
    QString baseName() override { return title(); }
    QString reportTypeName() override;
    int elementState(PaneElement element) override;

protected:
    void bindTab(KZephTab *tab) override;

protected slots:
    void onOpenProcessOnFile(const QString &fileId);
    void onUpdateProcessonName(const QString &fileId, const QString &name);
    void onProcessOnFileAddCompleted(bool ok);

private:
    /// The ids that the page knows, as item data.
    StringMap pageInfo() const;
};

} // namespace knubodlg
