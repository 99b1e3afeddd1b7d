#pragma once

#include "shell/subpage.h"

#include <QWidget>

class KZephWebPage;
class QLabel;

/// Stands where a web view would be, and shows a title and an address.
class KZephBrowserWidgetBase : public QWidget
{
    Q_OBJECT

public:
    explicit KZephBrowserWidgetBase(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    /// Ends later, with `loadFinished`.
    void load(const QString &url);

signals:
    void loadFinished(bool ok);

private:
    QLabel *m_titleLabel;
    QLabel *m_addressLabel;
};

/// The tab of a web page.
class KZephBrowserSubPage : public KZephSubPage
{
    Q_OBJECT

public:
    explicit KZephBrowserSubPage(KZephWebPage *page);

    /// Null while the page is being deleted.
    KZephBrowserWidgetBase *getBrowser() const;

    /// An online document understands "TP_Star", which gives or takes its star, "TP_Share", and "TP_OpenTYX", which
    /// opens its file in the suite.
    void execCommand(const QString &commandId) override;
};
