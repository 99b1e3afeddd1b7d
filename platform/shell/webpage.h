#pragma once

#include "shell/page.h"

class QLabel;

/// Stands where a web page would be, and shows its address. The page of an online document carries the document's id
/// in its property "File_ID" once it has a tab.
class KZephWebPage : public KZephPage
{
    Q_OBJECT

public:
    explicit KZephWebPage(WidgetType type, QWidget *parent = nullptr);

    static bool isWebPage(int widgetType);
    static bool isWebAddress(const QString &text);
    /// The file id in the address of an online document; empty for any other address.
    static QString fileIdOfUrl(const QString &url);
    /// The page that shows the online document at `url`, or was made ready for it; null when there is none.
    static KZephWebPage *findForUrl(const QList<KZephPage *> &pages, const QString &url);

    QString url() const { return m_url; }
    /// Loads the address, and gives the page a tab when it has none.
    void openInTab(const QString &url, const QString &title = {});

    bool loadUrl(const QString &url) override;
    /// Understands the JSON message "preInit", which makes the page ready for a document.
    bool execCommand(const QString &command) override;

signals:
    void sigLoadFinished(bool ok);

private:
    QLabel *m_titleLabel;
    QLabel *m_addressLabel;
    QString m_url;
    QString m_fileName;
};
