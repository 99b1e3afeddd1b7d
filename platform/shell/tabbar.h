#pragma once

#include <QList>
#include <QWidget>

class KZephSubPage;
class KZephSubPages;
class KZephTab;
class QHBoxLayout;

/// The row of tabs of a main window: one for each sub page of its central area.
class KZephTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit KZephTabBar(KZephSubPages *subPages, QWidget *parent = nullptr);

    QList<KZephTab *> tabs() const { return m_tabs; }
    KZephTab *currentTab() const;
    /// The tab that shows this sub page; null when none does.
    KZephTab *findTab(const KZephSubPage *subPage) const;

    /// Drops the tabs that were left without a sub page, and marks the current one.
    void refresh();

signals:
    void tabAddFinished(KZephTab *tab);

private:
    void addTab(KZephSubPage *subPage);
    void removeTab(KZephTab *tab);
    void markCurrent();

    KZephSubPages *m_subPages;
    QHBoxLayout *m_layout;
    QList<KZephTab *> m_tabs;
};
