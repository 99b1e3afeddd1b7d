/*
 * Adds a rename entry to the host's tab menu and keeps its state in step with the status pane.
 * Registration hands the host two callbacks: one runs the rename, the other passes through
 * fillTabMenu() whenever the host wants the entry's state. Registering and unregistering use the
 * same menuItems() object.
 */
#include "entry/nubodlg.h"

#include "core/itabstatuspane.h"
#include "shell/tab.h"
#include "shell/tabmenu.h"

#include <QJsonObject>
#include <QMetaEnum>

namespace {

QJsonObject menuItems()
{
    const QString key = QMetaEnum::fromType<KZephTabMenu::DocService>().valueToKey(KZephTabMenu::Rename);
    return {{key, QJsonObject{{"isEnable", true}}}};
}

} // namespace

void KNuboDlg::registerTabMenuFiller()
{

    const auto rename = [](KZephTab *tab, const QString &, const QJsonValue &) {
        if (tab)
            tab->showTip({}, false, true);
    };
    // The host holds this callback and may call it after the dialog object has gone, hence the
    // guarded pointer. The entry then comes back unchanged.
    const auto fill = [self = QPointer(this)](IKZephBrowserMenuFiller *filler, const QJsonObject &input) {
        return self && filler ? self->fillTabMenu(filler, input) : input;
    };
    KZephBrowserMenuMgrIns::instantce()->registerItem(menuItems(), rename, fill);
}

void KNuboDlg::unregisterTabMenuFiller()
{
    KZephBrowserMenuMgrIns::instantce()->unregisterItem(menuItems());
}

QJsonObject KNuboDlg::fillTabMenu(IKZephBrowserMenuFiller *filler, const QJsonObject &input)
{
    QJsonObject result = input;
    const bool building = input["bOnBuildMenu"].toBool();
    // While the menu is being built a pane is created if needed, so that the lookup below can find
    // one. Other calls use a pane only if it exists.
    if (building)
        ensureStatusPane();
    if (knubodlg::IZephTabStatusPane *pane = statusPane()) {
        // The leading 1 is what Qt's SLOT() macro puts before a signature; without it the string
        // would not name a slot.
        if (building)
            pane->updateData(filler, "1onTabPaneDataChanged()");
        result["isEnable"] = pane->isRenameSupported();
    }
    // Hides the entry of a tab without a cloud file, whatever the pane has said.
    if (filler->itemData().value("fileId").isEmpty())
        result["isVisible"] = false;
    return result;
}
