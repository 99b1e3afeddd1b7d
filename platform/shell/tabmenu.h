#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMenu>
#include <QPointer>

#include <functional>

class KZephTab;

/// The menu that is being filled, as those who fill it see it.
class IKZephBrowserMenuFiller : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// What the cloud knows about the tab's document; empty when it knows nothing.
    virtual QMap<QString, QString> itemData() const = 0;

public slots:
    /// Something that the entries depend on has changed, so each is asked for its state again.
    virtual void onTabPaneDataChanged() = 0;
};

/// The entries that add-ins have put into the menu of a tab.
class KZephBrowserMenuItemMgr
{
public:
    using Action = std::function<void(KZephTab *tab, const QString &key, const QJsonValue &state)>;
    /// Gets the entry's state ("isEnable", "isVisible") with "bOnBuildMenu", and returns the state to show.
    using Filler = std::function<QJsonObject(IKZephBrowserMenuFiller *filler, const QJsonObject &state)>;

    struct Item
    {
        QJsonObject state;
        Action action;
        Filler filler;
    };

    /// `items` maps the name of a `KZephTabMenu::DocService` to the state it starts with. An entry that is registered
    /// again is replaced.
    void registerItem(const QJsonObject &items, const Action &action, const Filler &filler);
    /// Takes the entries out of the menus that are built from now on.
    void unregisterItem(const QJsonObject &items);
    QMap<QString, Item> items() const { return m_items; }

private:
    QMap<QString, Item> m_items;
};

class KZephBrowserMenuMgrIns
{
public:
    static KZephBrowserMenuItemMgr *instantce();
};

/// The context menu of a tab.
class KZephTabMenu : public QMenu
{
    Q_OBJECT

public:
    /// The entries that an add-in can supply.
    enum DocService { Share = 0, HistoryVersion = 1, Rename = 2 };
    Q_ENUM(DocService)

    explicit KZephTabMenu(KZephTab *tab);
};
