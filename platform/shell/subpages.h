#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class KZephSubPage;

/// A list of sub pages, one of them current. It does not own them.
class KZephSubPages : public QObject
{
    Q_OBJECT

public:
    enum Order { WindowOrder = 0, ActivationOrder = 1 };

    using QObject::QObject;

    int count() const { return m_subPages.size(); }
    /// Null when `index` is out of range.
    KZephSubPage *subPageAt(int index) const { return m_subPages.value(index); }
    /// In the order they were added, or with the most recently current one first.
    QList<QPointer<KZephSubPage>> subPageList(Order order = WindowOrder) const;
    KZephSubPage *currentSubPage() const { return m_recent.value(0); }

    void add(KZephSubPage *subPage);
    /// When it was the current one, the one that was current before takes its place.
    void remove(KZephSubPage *subPage);
    void setCurrentSubPage(KZephSubPage *subPage);

signals:
    void subPageAdded(KZephSubPage *subPage);
    /// The sub page and its page still exist during this signal.
    void subPageRemoved(KZephSubPage *subPage);
    void currentSubPageChanged(KZephSubPage *subPage);

private:
    QList<KZephSubPage *> m_subPages;
    QList<KZephSubPage *> m_recent;
};

/// The sub pages of all pages of one central area.
class KZephCentralSubPages : public KZephSubPages
{
    Q_OBJECT

public:
    using KZephSubPages::KZephSubPages;
};
