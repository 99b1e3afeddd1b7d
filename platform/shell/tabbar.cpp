#include "shell/tabbar.h"

#include "shell/subpage.h"
#include "shell/subpages.h"
#include "shell/tab.h"

#include <QHBoxLayout>

KZephTabBar::KZephTabBar(KZephSubPages *subPages, QWidget *parent)
    : QWidget(parent)
    , m_subPages(subPages)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins({});
    m_layout->setSpacing(2);
    m_layout->addStretch();

    connect(subPages, &KZephSubPages::subPageAdded, this, &KZephTabBar::addTab);
    connect(subPages, &KZephSubPages::currentSubPageChanged, this, &KZephTabBar::markCurrent);
    connect(subPages, &KZephSubPages::subPageRemoved, this,
            [this](const KZephSubPage *subPage) { removeTab(findTab(subPage)); });
}

KZephTab *KZephTabBar::currentTab() const
{
    return findTab(m_subPages->currentSubPage());
}

KZephTab *KZephTabBar::findTab(const KZephSubPage *subPage) const
{
    const auto found = std::ranges::find(m_tabs, subPage, &KZephTab::subPage);
    return subPage && found != m_tabs.end() ? *found : nullptr;
}

void KZephTabBar::refresh()
{
    for (KZephTab *tab : tabs()) {
        if (!tab->subPage())
            removeTab(tab);
    }
    markCurrent();
}

void KZephTabBar::addTab(KZephSubPage *subPage)
{
    const auto waiting = std::ranges::find_if(
        m_tabs, [](const KZephTab *tab) { return !tab->subPage() && tab->allowReAttachSubwindow(); });
    KZephTab *tab = waiting == m_tabs.end() ? nullptr : *waiting;
    if (tab) {
        tab->setAllowReAttachSubwindow(false);
        tab->reAttachSubPage(subPage);
    } else {
        tab = new KZephTab(subPage, this);
        m_layout->insertWidget(m_tabs.size(), tab);
        m_tabs.append(tab);
        tab->show();
    }
    markCurrent();
    emit tabAddFinished(tab);
}

void KZephTabBar::removeTab(KZephTab *tab)
{
    if (!m_tabs.removeOne(tab))
        return;
    tab->reAttachSubPage(nullptr);
    tab->hide();
    m_layout->removeWidget(tab);
    tab->deleteLater();
}

void KZephTabBar::markCurrent()
{
    const KZephTab *current = currentTab();
    for (KZephTab *tab : std::as_const(m_tabs))
        tab->setChecked(tab == current);
}
