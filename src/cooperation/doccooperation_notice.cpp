// The document's side: placing the notice, acting on the user's choice, and forgetting a document that is done with.

#include "cooperation/doccooperation.h"

#include "config/domainurl.h"
#include "config/log.h"
#include "cooperation/noticewidget.h"
#include "core/currentwindow.h"
#include "runtime/zullite.h"
#include "shell/centralarea.h"
#include "shell/clouddocspage.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"
#include "shell/tab.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "widgets/drawhelper.h"

#include <QDir>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>

namespace {

/// The stack of the window's pages, which may stand in a scroll area.
QStackedLayout *noticeStackOf(const QWidget *window)
{
    const QLayout *layout = window ? window->layout() : nullptr;
    for (int index = 0; layout && index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        // An item holds either a widget or a layout, so one of these two casts gets null and fails
        // quietly. A stack inside an ordinary child widget is not found.
        if (auto *stack = qobject_cast<QStackedLayout *>(item->layout()))
            return stack;
        // The first scroll area met settles the matter: its answer is returned even when it is
        // null, and later items are not looked at.
        if (const auto *area = qobject_cast<QScrollArea *>(item->widget()))
            return noticeStackOf(area->widget());
    }
    return nullptr;
}

/// One notice serves all documents of a page, so it may be about another one than that on show.
KZephTyxSubPage *documentToJoin(const KZephPage *page, const QObject *asker)
{
    const auto *documents = qobject_cast<const KZephTyxPage *>(page);
    if (!documents)
        return nullptr;
    // The notice knows which document it is about. Any other sender, or none, falls through to the
    // sub-page on show.
    if (const auto *notice = qobject_cast<const KZephCooperationNoticeWidget *>(asker))
        return documents->findSubPage(notice->docId());
    return qobject_cast<KZephTyxSubPage *>(documents->subPages()->currentSubPage());
}

/// One loading window serves all documents of its page, and shows only the current one.
bool isBehindAnother(const QWidget *window, int docId)
{
    const auto *page = qobject_cast<KZephTyxPage *>(window->parentWidget());
    const KZephTyxSubPage *document = page ? page->findSubPage(docId) : nullptr;
    // A document that the page cannot find counts as hidden too. A window whose parent is no
    // KZephTyxPage gives false, so its notice is shown at once.
    return page && (!document || document != page->subPages()->currentSubPage());
}

} // namespace

// Connects every document of the page, not just the one asked about. Calling it again for the same
// page is harmless: without Qt::UniqueConnection each further call would make the slots run once
// more per signal.
void KZephDocCooperation::connectDocSignals(QWidget *page)
{
    const auto *hostPage = qobject_cast<KZephPage *>(page);
    if (!hostPage)
        return;
    using Self = KZephDocCooperation;
    for (KZephSubPage *subPage : hostPage->subPages()->subPageList()) {
        const auto *document = qobject_cast<KZephTyxSubPage *>(subPage);
        if (!document)
            continue;
        connect(document, &KZephTyxSubPage::afterSave, this, &Self::onDocAfterSave, Qt::UniqueConnection);
        connect(document, &KZephTyxSubPage::docDestroyed, this, &Self::onDocDestroyed, Qt::UniqueConnection);
        if (const KZephTab *tab = document->getTab())
            connect(tab, &KZephTab::tabWannaHideForClose, this, &Self::onTabWannaClose, Qt::UniqueConnection);
    }
}

void KZephDocCooperation::onDocAfterSave(bool ok, const QString &path)
{
    const KZephApplication *app = KZephApplication::instance();
    // The status items are looked up by native, lower-case path, so on Windows "C:/Docs/A.txt" is
    // sought as "c:\docs\a.txt". A failed save leaves the co-editors as they are.
    if (const KZephCloudFilesStatusMgr *files = ok && app ? app->cloudFilesStatusMgr() : nullptr)
        clearCooperativeDoc(files->getItemData(QDir::toNativeSeparators(path).toLower()).fileId());
}

void KZephDocCooperation::onDocDestroyed()
{
    forgetDocument(sender());
}

void KZephDocCooperation::onTabWannaClose()
{
    if (const auto *tab = qobject_cast<KZephTab *>(sender()))
        forgetDocument(tab->subPage());
}

// The two stores have different keys: co-editors go by file id, unanswered notices by document id.
// Both must go, or showDocCooperativeStatus() could bring the notice back from the one that is
// left.
void KZephDocCooperation::forgetDocument(const QObject *subPage)
{
    if (const auto *document = qobject_cast<const KZephTyxSubPage *>(subPage)) {
        clearCooperativeDoc(document->getClouldFileInfo().value("fileId"));
        m_unansweredNotices.remove(document->documentID());
    }
}

void KZephDocCooperation::showDocCooperativeStatus(QWidget *parent, const QString &fileId, int docId)
{
    if (!fileId.isEmpty() && m_coEditors.contains(fileId))
        showCooperationNotice({docId, fileId, m_filePaths.value(fileId), parent, m_coEditors.value(fileId)});
    else if (const Notice notice = m_unansweredNotices.value(docId); notice.fileId == fileId)
        showCooperationNotice(notice);
}

void KZephDocCooperation::showCachedCooperationNotice(int docId)
{
    // take() hands the notice out once. A second call for the same document gets an empty Notice,
    // whose null parent ends the matter.
    showCooperationNotice(m_keptBackNotices.take(docId));
}

void KZephDocCooperation::showCooperationNotice(const Notice &notice)
{
    QStackedLayout *stack = noticeStackOf(notice.parent);
    if (!stack)
        return;
    // Stored before the check for a hidden document, so that a notice which cannot appear now is
    // still there for showDocCooperativeStatus() later.
    m_unansweredNotices.insert(notice.docId, notice);
    if (isBehindAnother(notice.parent, notice.docId))
        return;

    // A container that was destroyed with its window leaves a null QPointer behind. Those must go
    // first, because the search below calls parentWidget() through each entry.
    m_noticeContainers.removeAll(nullptr);
    const auto existing = std::ranges::find(m_noticeContainers, notice.parent.data(), &QWidget::parentWidget);
    QWidget *container = existing != m_noticeContainers.end() ? existing->data() : createNoticeContainer(notice.parent);
    // The widget may last have served another document, so all four values are replaced together.
    // The document id is what documentToJoin() reads later.
    if (auto *widget = container->findChild<KZephCooperationNoticeWidget *>()) {
        widget->setCooperativeUserInfos(notice.users);
        widget->setFileId(notice.fileId);
        widget->setFilePath(notice.filePath);
        widget->setDocId(notice.docId);
    }
    if (stack->indexOf(container) < 0)
        stack->addWidget(container);
    // Needed even after addWidget(), which does not change the current page of a stack that
    // already has one.
    stack->setCurrentWidget(container);
}

// The signals are connected here, once per container, and not at each showing. The parent owns the
// container; the list merely watches it.
QWidget *KZephDocCooperation::createNoticeContainer(QWidget *parent)
{
    using Widget = KZephCooperationNoticeWidget;
    auto *container = new QWidget(parent);
    auto *widget = new Widget(container);
    connect(widget, &Widget::openDocDirect, this, &KZephDocCooperation::onOpenDocDirect);
    connect(widget, &Widget::joinDocCooperation, this, &KZephDocCooperation::onJoinDocCooperation);
    connect(widget, &Widget::openDocReadOnly, this, &KZephDocCooperation::onOpenDocReadOnly);

    auto *layout = new QHBoxLayout(container);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(widget, 0, Qt::AlignCenter);
    m_noticeContainers.append(container);
    return container;
}

void KZephDocCooperation::onOpenDocDirect(int docId, const QString &fileId)
{
    // Both records go before the signal is sent, so a slot that asks for the notice again during
    // the emission finds nothing to show.
    m_unansweredNotices.remove(docId);
    m_coEditors.remove(fileId);
    if (m_replyVersion < coediting::kDocTeamVersion)
        emit openDocDirect(docId);
    else
        emit openDocForEdit(docId);
}

void KZephDocCooperation::onOpenDocReadOnly(int docId, const QString &fileId)
{
    m_unansweredNotices.remove(docId);
    m_coEditors.remove(fileId);
    emit openDocReadOnly(docId);
}

void KZephDocCooperation::onJoinDocCooperation()
{
    const KZephMainWindow *window = currentMainWindow();
    // Held in a QPointer because closing the document below may take the area with it; it is
    // tested again before use.
    const QPointer<KZephCentralArea> area = window ? window->centralArea() : nullptr;
    KZephTyxSubPage *document = documentToJoin(area ? area->currentPage() : nullptr, sender());
    // A copy, since the document may be gone after close(). Without a document the map is empty,
    // hence so is the file id, and the early return guards the close() call.
    const KZephTyxSubPage::StringMap file = document ? document->getClouldFileInfo() : KZephTyxSubPage::StringMap();
    const QString fileId = file["fileId"];
    if (fileId.isEmpty())
        return;
    m_coEditors.remove(fileId);
    document->close();

    const QString address = domainUrlWithPath("huxen_api_spec", formatText("/p/%1?pcEnter=joinpop", fileId));
    // The system browser comes first, then a page that already has the file open, and only then a
    // new page. For "plan.docx" that one is given the suffix "docx".
    if (IsUseSystemBrowser(false, address))
        zullite::gotoUri(address);
    else if (!switchToPageByFileId(fileId) && area)
        openByCloudDocsPage(address, QFileInfo(file["fileName"]).suffix(), fileId, area, {});
}
