#pragma once

#include "shell/pluginwidget.h"

#include <QVariantMap>

class KZephCentralArea;
class KZephSubPage;
class KZephSubPages;

/// What the central area shows at one time. Each of its sub pages has a tab; the page is deleted (later) when the
/// last one has gone.
class KZephPage : public KZephPluginWidget
{
    Q_OBJECT

public:
    /// Whether a document joins the page that already shows its kind, or gets a page of its own.
    enum ProxyStrategy { SharedPage = 0, OwnPage = 2 };

    explicit KZephPage(WidgetType type, QWidget *parent = nullptr);
    ~KZephPage() override;

    /// Whether pages of this type show office documents.
    static bool isDocumentPage(int widgetType);
    /// "tyx", "zov", "ygo" or "pdf"; empty for other pages.
    static QString pageTypeToAppName(int widgetType);
    /// The type of page that opens a file of this name.
    static WidgetType pageTypeForFile(const QString &fileName);

    /// Null until the page has been added to one.
    KZephCentralArea *centralArea() const;
    KZephSubPages *subPages() const { return m_subPages; }
    /// The oldest sub page; null when there is none.
    KZephSubPage *initialSubPage() const;
    /// Takes the sub page over. It gets a tab, but does not become current.
    void addSubPage(KZephSubPage *subPage);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);

    /// The widget that the page keeps in the header bar; null for the start page, which shows the user itself.
    virtual QWidget *headerWidget() const;
    /// Hands the page a text it understands: a command for the start page, a message for a web page.
    /// False when it was not understood.
    virtual bool execCommand(const QString &command);
    /// Makes a web page show this address; false for other pages.
    virtual bool loadUrl(const QString &url);
    /// Shows the page again, at `url` when that is not empty.
    void reopen(const QString &url = {});

signals:
    void loadingChanged(bool loading);

protected:
    /// Closing a page closes its sub pages.
    void closeEvent(QCloseEvent *event) override;

private:
    KZephSubPages *m_subPages;
    bool m_loading = false;
};
