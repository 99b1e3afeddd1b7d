#pragma once

#include "shell/page.h"

#include <QList>
#include <QStackedWidget>
#include <QVariantMap>

class KZephCentralSubPages;
class KZephSubPage;
class KZephTyxSubPage;
struct KZephOpenRequest;

/// The part of a main window below the tabs. It owns the pages and shows one of them.
class KZephCentralArea : public QWidget
{
    Q_OBJECT

public:
    explicit KZephCentralArea(QWidget *parent = nullptr);
    ~KZephCentralArea() override;

    QList<KZephPage *> pages() const { return m_pages; }
    /// The first page of this type; null when there is none.
    KZephPage *pageByType(int widgetType) const;
    KZephPage *currentPage() const;
    void setCurrentPage(KZephPage *page);

    KZephCentralSubPages *subPages() const { return m_subPages; }
    void setCurrentSubPage(KZephSubPage *subPage);
    /// The sub page that stands for the start page in the tab bar; null without a start page.
    KZephSubPage *startPageProxySubPage() const;

    /// Makes a page of this type, sets `properties` on it and hands it `command`. A web page stays in the background,
    /// without a tab, until it is given an address.
    KZephPage *addPage(KZephPluginWidget::WidgetType type, const QString &command = {},
                       const QVariantMap &properties = {});
    /// Takes a page over, with the sub pages it has and will have.
    void addPage(KZephPage *page);
    /// Takes the page away without asking, and deletes it later.
    void removePage(KZephPage *page);

    enum BrowserOpenMode { InBackground = 0, InForeground = 1 };
    /// Opens an address in a tab. A page opened for `parentPage` goes with it.
    KZephPage *addBrowserPage(const QString &url, int openMode = InForeground,
                              int widgetType = KZephPluginWidget::Browser, KZephPage *parentPage = nullptr,
                              const QVariantMap &properties = {}, const QString &title = {});

    /// Opens a document in a tab, or goes to the tab that already shows it.
    KZephTyxSubPage *openDocument(const KZephOpenRequest &request);
    /// The first half of opening: the document has its page and its tab, and waits to be loaded.
    KZephTyxSubPage *addDocument(const KZephOpenRequest &request);

signals:
    void currentPageChanged(KZephPage *page);

private:
    void onSubPageRemoved(KZephPage *page, KZephSubPage *subPage);
    void showPage(KZephPage *page);

    QStackedWidget *m_stack;
    QList<KZephPage *> m_pages;
    KZephCentralSubPages *m_subPages;
};
