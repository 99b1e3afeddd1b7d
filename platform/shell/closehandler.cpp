/*
 * Lets an object hold up the close of a main window and give its answer later. query() sends the
 * object an event while a handler is its child; if the event comes back ignored, the handler lives
 * on until finish() or abort(), and `ended` then tells the result from the event loop. The monitor
 * manager hangs a timer on each held handler, so that a silent object delays the close for 15
 * seconds by default. A handler made from lists of pages closes those instead.
 */
#include "shell/closehandler.h"

#include "shell/page.h"
#include "shell/subpage.h"
#include "widgets/logger.h"

#include <QCoreApplication>

namespace {

constexpr int kLongestHoldMs = 15000;

void logStep(const char *step, const QObject *object, const QEvent *event)
{
    KxLoggerLite::writeInfo(
        "close",
        QString("%1 %2, accepted:%3").arg(step, object->metaObject()->className(), event->isAccepted() ? "1" : "0"));
}

} // namespace

KZephCloseHandler::KZephCloseHandler(const QList<QPointer<KZephPage>> &pages,
                                     const QList<QPointer<KZephSubPage>> &subPages)
    : m_pages(pages)
    , m_subPages(subPages)
{
}

void KZephCloseHandler::run()
{
    // Closing one page may destroy others in the lists, so each guarded pointer is tested right
    // before its use.
    for (KZephSubPage *subPage : qAsConst(m_subPages)) {
        if (subPage)
            subPage->close();
    }
    for (KZephPage *page : qAsConst(m_pages)) {
        if (page)
            page->close();
    }
}

KZephCloseHandler *KZephCloseHandler::query(QObject *object)
{
    // The object may be destroyed while it handles the event, and takes its child handler with it;
    // the guarded pointer then reads null and the close goes on.
    const QPointer handler(new KZephCloseHandler(object));
    QEvent event(QueryCloseEvent);
    QCoreApplication::sendEvent(object, &event);
    // A new QEvent counts as accepted, so an object that does not know this event type agrees by
    // default.
    if (!handler || event.isAccepted()) {
        delete handler;
        return nullptr;
    }
    KZephCloseHandlerMonitorManger::instance()->monitor(handler);
    return handler;
}

void KZephCloseHandler::end(bool proceed)
{
    // Queued, so that the answer may also come during the query. The object must not find this handler again.
    if (!parent())
        return;
    // Having no parent marks the handler as answered: a second finish() or abort(), or a late
    // timeout, returns at the check above.
    setParent(nullptr);
    QTimer::singleShot(0, this, [this, proceed] {
        deleteLater();
        emit ended(proceed);
    });
}

KZephCloseHandlerMonitorItemBase::KZephCloseHandlerMonitorItemBase(KZephCloseHandler *handler)
{
    // The timer repeats, but finish() has an effect just once, and the timer goes with the
    // handler, its parent.
    connect(this, &QTimer::timeout, handler, &KZephCloseHandler::finish);
    start(kLongestHoldMs);
}

KZephCloseHandlerMonitorManger *KZephCloseHandlerMonitorManger::instance()
{
    static KZephCloseHandlerMonitorManger manager;
    return &manager;
}

void KZephCloseHandlerMonitorManger::registerItemCreator(const QByteArray &className, ItemCreator creator)
{
    // A second creator for the same class name replaces the first.
    m_creators.insert(className, creator);
}

void KZephCloseHandlerMonitorManger::monitor(KZephCloseHandler *handler) const
{
    // The parent is already null when the object answered during the query; the default item
    // serves then. The look-up takes the exact class name, so a subclass does not inherit its
    // base's creator.
    const QObject *object = handler->parent();
    const ItemCreator creator = object ? m_creators.value(object->metaObject()->className()) : nullptr;
    (creator ? creator(handler) : new KZephCloseHandlerMonitorItemBase(handler))->setParent(handler);
}

namespace KZephDoCloseLogHelper {

void beforeQueryCloseEvent(const QObject *object, const QEvent *event)
{
    logStep("beforeQueryClose", object, event);
}

void afterQueryCloseEvent(const QObject *object, const QEvent *event)
{
    logStep("afterQueryClose", object, event);
}

void beforeDoCloseEvent(const QObject *object, const QEvent *event)
{
    logStep("beforeDoClose", object, event);
}

void afterDoCloseEvent(const QObject *object, const QEvent *event)
{
    logStep("afterDoClose", object, event);
}

} // namespace KZephDoCloseLogHelper
