#pragma once

#include "shell/pluginwidget.h"

#include <QIcon>
#include <QObject>

class KZephPage;
class KZephTab;

/// One thing that has a tab: a document, a web address, the start page.
class KZephSubPage : public QObject
{
    Q_OBJECT

public:
    explicit KZephSubPage(KZephPage *page);

    KZephPage *page() const;
    /// Null while the sub page has no tab.
    KZephTab *getTab() const;
    KZephPluginWidget::WidgetType widgetType() const;

    QString windowTitle() const { return m_title; }
    void setWindowTitle(const QString &title);

    /// Whether it shows a new document that has never been saved.
    bool isNewCreate() const { return m_newCreate; }
    void setNewCreate(bool newCreate) { m_newCreate = newCreate; }

    /// Makes it the current sub page of its window, and with `raiseWindow` brings that window forward.
    /// A `command` that is not empty is handed to the page afterwards.
    void bringToFront(const QString &command = {}, bool raiseWindow = true);

    /// Runs a command of the page's own interface, such as "TP_Star" or "TP_Share".
    virtual void execCommand(const QString &commandId);

    /// Whether it may be closed now. May ask the user, and so run an event loop.
    virtual bool queryClose();
    /// Closes it unless `queryClose` objects. It is deleted later, after `KZephSubPages::subPageRemoved`.
    bool close();
    /// Closes it without asking.
    void discard();

signals:
    void windowTitleChanged(const QString &title);
    void commandExecuted(const QString &commandId);
    void aboutToClose();

private:
    QString m_title;
    bool m_newCreate = false;
    bool m_closed = false;
};
