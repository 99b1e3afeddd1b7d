#include "entry/officespacecall.h"

#include "entry/export.h"
#include "shell/centralarea.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"

#include <QMetaMethod>

namespace {

int docIdOf(const QMap<QString, QString> &args)
{
    return int(args["docId"].toLongLong());
}

QList<KZephTyxSubPage *> subPagesOfDocument(const KZephApplication &app, int docId)
{
    QList<KZephTyxSubPage *> found;
    for (const KZephMainWindow *window : app.mainWindows()) {
        for (const KZephPage *page : window->centralArea()->pages()) {
            for (KZephSubPage *subPage : page->subPages()->subPageList()) {
                auto *document = qobject_cast<KZephTyxSubPage *>(subPage);
                if (document && document->documentID() == docId)
                    found.append(document);
            }
        }
    }
    return found;
}

} // namespace

bool KOffficeSpaceIpcCallObj::dispatch(const QMap<QString, QString> &args)
{
    const QByteArray signature = args["method"].toLatin1() + "(QMap<QString,QString>)";
    const int slot = staticMetaObject.indexOfSlot(signature);
    if (slot < 0)
        return false;

    static KOffficeSpaceIpcCallObj object;
    return staticMetaObject.method(slot).invoke(&object, QGenericArgument("QMap<QString,QString>", &args));
}

void KOffficeSpaceIpcCallObj::getFileReadingModeTag(const QMap<QString, QString> &args)
{
    const QString filePath = args["filePath"];
    if (filePath.isEmpty())
        return;
    runOnSubPage(docIdOf(args), [filePath](KZephTyxSubPage *document) {
        const QString onReadingMode = document->isCloudFileOnReadingMode() ? "true" : "false";
        document->knubodlgCall("getFileReadingModeTagResult",
                               {{"filePath", filePath}, {"onReadingMode", onReadingMode}});
    });
}

void KOffficeSpaceIpcCallObj::setFileReadingModeTag(const QMap<QString, QString> &args)
{
    if (args["filePath"].isEmpty())
        return;
    const bool readingMode = QVariant(args["onReadingMode"]).toBool();
    runOnSubPage(docIdOf(args),
                 [readingMode](KZephTyxSubPage *document) { document->setCloudFileOnReadingMode(readingMode); });
}

void KOffficeSpaceIpcCallObj::runOnSubPage(int docId, const Action &action)
{
    const KZephApplication *app = KZephApplication::instance();
    if (!app || docId == 0 || !action)
        return;

    for (KZephTyxSubPage *document : subPagesOfDocument(*app, docId)) {
        if (document->getID() != 0) {
            action(document);
            return;
        }
        connect(document, &KZephTyxSubPage::docInfoUpdated, this, &KOffficeSpaceIpcCallObj::onSubPageDocInfoUpdated,
                Qt::UniqueConnection);
    }
    m_pending.insert(docId, action);
}

void KOffficeSpaceIpcCallObj::onSubPageDocInfoUpdated(const QMap<QString, QString> &)
{
    auto *document = qobject_cast<KZephTyxSubPage *>(sender());
    if (!document)
        return;
    disconnect(document, &KZephTyxSubPage::docInfoUpdated, this, &KOffficeSpaceIpcCallObj::onSubPageDocInfoUpdated);
    if (const Action action = m_pending.take(document->documentID()))
        action(document);
}

KNUBO_EXPORT bool knuboDlg_officeSpaceNotify(const QMap<QString, QString> &args)
{
    return withSingleton([&](KNuboDlg &) { return KOffficeSpaceIpcCallObj::dispatch(args); });
}
