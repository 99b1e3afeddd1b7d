#pragma once

// How an object takes part in the close of a main window, once KZephMainWindow::addCloseHandlerObject() has added it.

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>

class KZephPage;
class KZephSubPage;

/// A close under way: of some pages, or of a main window as far as one object has a say in it. In that case it is a
/// child of the object from the QueryCloseEvent on; ignoring the event holds the close until finish() or abort().
class KZephCloseHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr auto QueryCloseEvent = static_cast<QEvent::Type>(33069);
    /// The window is closing for good.
    static constexpr auto DoCloseEvent = static_cast<QEvent::Type>(33070);

    KZephCloseHandler(const QList<QPointer<KZephPage>> &pages, const QList<QPointer<KZephSubPage>> &subPages);
    /// Closes the pages and sub pages, each unless it objects.
    void run();

    /// Asks `object`. Null when it lets the close go on.
    static KZephCloseHandler *query(QObject *object);

    void finish() { end(true); }
    void abort() { end(false); }

signals:
    void ended(bool proceed);

private:
    using QObject::QObject;
    void end(bool proceed);

    QList<QPointer<KZephPage>> m_pages;
    QList<QPointer<KZephSubPage>> m_subPages;
};

/// Finishes a close that is held for too long, unless it is stopped.
class KZephCloseHandlerMonitorItemBase : public QTimer
{
public:
    explicit KZephCloseHandlerMonitorItemBase(KZephCloseHandler *handler);
};

/// Gives each held close its monitor item.
class KZephCloseHandlerMonitorManger
{
public:
    using ItemCreator = KZephCloseHandlerMonitorItemBase *(*)(KZephCloseHandler *handler);

    static KZephCloseHandlerMonitorManger *instance();

    /// Objects of this class get their items from `creator`.
    void registerItemCreator(const QByteArray &className, ItemCreator creator);
    void monitor(KZephCloseHandler *handler) const;

private:
    QHash<QByteArray, ItemCreator> m_creators;
};

/// Logs each object's part in a close, to show who holds one up.
namespace KZephDoCloseLogHelper {

void beforeQueryCloseEvent(const QObject *object, const QEvent *event);
void afterQueryCloseEvent(const QObject *object, const QEvent *event);
void beforeDoCloseEvent(const QObject *object, const QEvent *event);
void afterDoCloseEvent(const QObject *object, const QEvent *event);

} // namespace KZephDoCloseLogHelper
