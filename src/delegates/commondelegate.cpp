/*
 * Carries the title and icon of a tab, or of a subpage, into the delegate's record. One tab's icon
 * signal is followed at a time, while a refresh reads title and icon anew.
 */
#include "delegates/commondelegate.h"

#include "controls/globalresource.h"
#include "shell/subpage.h"
#include "shell/tab.h"

#include <QFileInfo>

namespace knubodlg {

QString CommonTabStatusDelegate::displayName()
{
    // Derived once and then kept: "C:/docs/a.docx" yields "a.docx". If both paths are empty, the
    // name stays empty and the next call tries again.
    if (itemValue(itemkey::kFileName).isEmpty()) {
        const QString path = itemFilePath().isEmpty() ? itemValue(itemkey::kLocalFilePath) : itemFilePath();
        storeValue(itemkey::kFileName, QFileInfo(path).fileName());
    }
    return itemValue(itemkey::kFileName);
}

bool CommonTabStatusDelegate::onRefreshData()
{
    if (tab())
        setTitle(tab()->titleText());
    onTabIconChanged();
    return true;
}

void CommonTabStatusDelegate::bindTab(KZephTab *tab)
{
    // Otherwise the previously bound tab would go on triggering icon updates here.
    disconnect(m_iconConnection);
    if (tab)
        m_iconConnection = connect(tab, &KZephTab::tabIconChanged, this, &CommonTabStatusDelegate::onTabIconChanged);
}

void CommonTabStatusDelegate::onTabIconChanged()
{
    if (!tab())
        return;

    const bool running = tab()->isIconInRunningState();
    setValue(itemkey::kIsLoading, running ? "1" : "0");
    // An idle tab with a null icon keeps the last title icon.
    if (running)
        setValue(itemkey::kTitleIcon, kTitleIconLoading);
    else if (!tabIcon().isNull())
        setValue(itemkey::kTitleIcon, kTitleIconDefault);
}

bool SpecialTabStatusDelegate::onRefreshData()
{
    beginUpdate();
    if (widgetType() == KZephPluginWidget::Jiv)
        setTitle(helper::KNuboGlobalResource::translate("jiv name"));
    else
        setTitle(subPage() ? subPage()->windowTitle() : QString());
    onTabIconChanged();
    endUpdate();
    return true;
}

} // namespace knubodlg
