/*
 * Keeps the same sub pages in two lists, one in order of adding and one with the current sub page
 * in front, which add() and remove() change together.
 */
#include "shell/subpages.h"

#include "shell/subpage.h"

QList<QPointer<KZephSubPage>> KZephSubPages::subPageList(Order order) const
{
    const QList<KZephSubPage *> &list = order == WindowOrder ? m_subPages : m_recent;
    return {list.begin(), list.end()};
}

void KZephSubPages::add(KZephSubPage *subPage)
{
    if (!subPage || m_subPages.contains(subPage))
        return;
    m_subPages.append(subPage);
    m_recent.append(subPage);
    // A window that is deleted takes its sub pages along without closing them.
    connect(subPage, &QObject::destroyed, this, [this, subPage] {
        // The sub page is already half destroyed, so its pointer is only compared, and no signal
        // passes it on.
        m_subPages.removeOne(subPage);
        m_recent.removeOne(subPage);
    });

    const bool first = count() == 1;
    emit subPageAdded(subPage);
    if (first)
        emit currentSubPageChanged(currentSubPage());
}

void KZephSubPages::remove(KZephSubPage *subPage)
{
    // Asked before the removal, which changes the front of m_recent.
    const bool wasCurrent = subPage == currentSubPage();
    if (!m_subPages.removeOne(subPage))
        return;
    m_recent.removeOne(subPage);
    subPage->disconnect(this);

    if (wasCurrent)
        emit currentSubPageChanged(currentSubPage());
    emit subPageRemoved(subPage);
}

void KZephSubPages::setCurrentSubPage(KZephSubPage *subPage)
{
    // -1 is a stranger and 0 the current one. From A, B, C, choosing C gives C, A, B.
    const int index = m_recent.indexOf(subPage);
    if (index <= 0)
        return;
    m_recent.move(index, 0);
    emit currentSubPageChanged(subPage);
}
