#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class KZephSubPage;
class KZephSubPages;
class KZephTab;
class QAbstractButton;

/// The room that one tab asks for: it takes `preferred` where there is room, and narrows no further than `minimum`.
struct TabRoom
{
    int minimum = 0;
    int preferred = 0;
};

/// How the row of tabs uses the room of its bar.
struct TabStrip
{
    QList<int> widths;
    bool scrolls = false; ///< the tabs are wider than the room even at their narrowest
};

/// The tabs keep their preferred width while all of them fit into `room`, then narrow alike down to their minimum, and
/// from there the row scrolls.
TabStrip fitTabs(const QList<TabRoom> &tabs, int room, int spacing);

/// The row of tabs of a main window: one for each sub page of its central area. It fits into whatever width the
/// window gives it, and so never makes the window wider, however many tabs there are.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tabAddFinished(KZephTab *tab);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void addTab(KZephSubPage *subPage);
    void removeTab(KZephTab *tab);
    void markCurrent();
    /// Places the tabs, with the current one in view.
    void layoutTabs();
    void scrollBy(int steps);

    KZephSubPages *m_subPages;
    QWidget *m_viewport; ///< shows the part of the row that is scrolled to
    QAbstractButton *m_scrollLeft;
    QAbstractButton *m_scrollRight;
    QList<KZephTab *> m_tabs;
    int m_offset = 0; ///< how far the row is scrolled
    int m_rowWidth = 0;
    QPointer<KZephTab> m_shownCurrent; ///< the current tab that the row was last scrolled to
};
