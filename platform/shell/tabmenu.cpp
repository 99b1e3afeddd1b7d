/*
 * Builds the context menu of a tab from entries that are registered by key with one shared
 * manager. MenuFiller takes those whose key names a DocService value, and asks each entry's filler
 * whether it is enabled and visible, once while building and again when the pane's data changes.
 * KZephTabMenu adds its own entry for closing below them.
 */
#include "shell/tabmenu.h"

#include "shell/addin.h"
#include "shell/application.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"

#include <QMetaEnum>

namespace {

QString textOf(KZephTabMenu::DocService service)
{
    switch (service) {
    case KZephTabMenu::Share:
        return KZephTabMenu::tr("Share");
    case KZephTabMenu::HistoryVersion:
        return KZephTabMenu::tr("History Versions");
    case KZephTabMenu::Rename:
        return KZephTabMenu::tr("Rename");
    }
    return {};
}

/// Puts the registered entries into the menu of one tab, and keeps them up to date while it is open.
class MenuFiller : public IKZephBrowserMenuFiller
{
public:
    MenuFiller(KZephTab *tab, QMenu *menu)
        : IKZephBrowserMenuFiller(menu)
        , m_tab(tab)
    {
        const QMetaEnum services = QMetaEnum::fromType<KZephTabMenu::DocService>();
        const auto items = KZephBrowserMenuMgrIns::instantce()->items();
        // The enum sets the order of the entries, not the registration; a key that nobody
        // registered is left out.
        for (int i = 0; i < services.keyCount(); ++i) {
            const QString key = services.key(i);
            if (!items.contains(key))
                continue;
            const KZephBrowserMenuItemMgr::Item item = items[key];
            QAction *action = menu->addAction(textOf(KZephTabMenu::DocService(services.value(i))));
            // The item is captured by value, so the entry still works if it is unregistered while
            // the menu is open. The action gets the state as registered, not as a filler changed
            // it.
            if (item.action)
                connect(action, &QAction::triggered, tab, [tab, key, item] { item.action(tab, key, item.state); });
            m_entries.append({action, item, services.value(i) == KZephTabMenu::Rename});
        }
        fill(true);
    }

    QMap<QString, QString> itemData() const override
    {
        const auto *document = qobject_cast<KZephTyxSubPage *>(m_tab->subPage());
        if (!document)
            return {};
        const KZephCloudFilesStatusMgr *statusMgr = KZephApplication::instance()->cloudFilesStatusMgr();
        const QMap<QString, QString> data =
            statusMgr ? statusMgr->getItemData(document->getDocPath()) : CloudItemData();
        // The manager's data comes first; the document's own serves when there is no manager or it
        // knows nothing.
        return data.isEmpty() ? document->getClouldFileInfo() : data;
    }

    void onTabPaneDataChanged() override { fill(false); }

private:
    struct Entry
    {
        QAction *action;
        KZephBrowserMenuItemMgr::Item item;
        bool renames;
    };

    static bool isPaneBusy()
    {
        const NuboDlgAddin &addin = NuboDlgAddin::instance();
        // An addin that is not loaded doesn't count as busy, so renaming stays enabled.
        return addin.isLoaded() && !addin.labelPanelSupportsRename();
    }

    void fill(bool building)
    {
        for (const auto &[action, item, renames] : std::as_const(m_entries)) {
            // Starts from the registered state each time, so that changes from an earlier fill
            // don't linger.
            QJsonObject state = item.state;
            state["bOnBuildMenu"] = building;
            if (item.filler)
                state = item.filler(this, state);
            // A missing value counts as true, so an entry without a filler is enabled and visible
            // unless its registered state says otherwise.
            action->setEnabled(state.value("isEnable").toBool(true) && !(renames && isPaneBusy()));
            action->setVisible(state.value("isVisible").toBool(true));
        }
    }

    KZephTab *m_tab;
    QList<Entry> m_entries;
};

} // namespace

void KZephBrowserMenuItemMgr::registerItem(const QJsonObject &items, const Action &action, const Filler &filler)
{
    // All keys of one call share the action and the filler; a key that is already registered is
    // replaced.
    for (auto it = items.begin(); it != items.end(); ++it)
        m_items.insert(it.key(), {it.value().toObject(), action, filler});
}

void KZephBrowserMenuItemMgr::unregisterItem(const QJsonObject &items)
{
    // Only the keys matter here, the values are ignored.
    for (const QString &key : items.keys())
        m_items.remove(key);
}

KZephBrowserMenuItemMgr *KZephBrowserMenuMgrIns::instantce()
{
    static KZephBrowserMenuItemMgr manager;
    return &manager;
}

KZephTabMenu::KZephTabMenu(KZephTab *tab)
    : QMenu(tab)
{
    new MenuFiller(tab, this);
    addSeparator();
    // The sub page is the receiver, so the entry does nothing once that page is destroyed.
    if (KZephSubPage *subPage = tab->subPage())
        addAction(tr("Close"), subPage, &KZephSubPage::close);
}
