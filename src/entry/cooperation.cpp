// Co-editing: the checks before a cloud document opens, the notice, and the online-or-local flow of a local file.

#include "config/funcswitch.h"
#include "cooperation/doccooperation.h"
#include "cooperation/infocollect.h"
#include "cooperation/statusopenfile.h"
#include "core/featureswitches.h"
#include "core/finalfiletag.h"
#include "core/onlinemodetag.h"
#include "core/sacooperation.h"
#include "entry/export.h"
#include "opening/permissionchecker.h"
#include "shell/tyxpage.h"

#include <QTimer>

namespace {

/// The sync process times the tag queries itself. This is for one that has stopped answering altogether.
constexpr std::chrono::seconds kTagPatience{10};

} // namespace

KZephDocCooperation &KNuboDlg::ensureDocCooperation()
{
    if (m_docCooperation)
        return *m_docCooperation;
    using Source = KZephDocCooperation;
    m_docCooperation = new Source(this);
    connect(m_docCooperation, &Source::cooperationCheckResult, this, &KNuboDlg::onCooperationCheckResult);
    connect(m_docCooperation, &Source::updateClientCoopInfo, this, &KNuboDlg::onUpdateClientCoopInfo);
    connect(m_docCooperation, &Source::openDocDirect, this, &KNuboDlg::openDocDirect);
    connect(m_docCooperation, &Source::joinDocCooperation, this, &KNuboDlg::joinDocCooperation);
    connect(m_docCooperation, &Source::openDocReadOnly, this, &KNuboDlg::openDocReadOnly);
    connect(m_docCooperation, &Source::openDocForEdit, this, &KNuboDlg::openDocForEdit);
    connect(m_docCooperation, &Source::sigRecordDetail, this, &KNuboDlg::sigRecordDetail);
    return *m_docCooperation;
}

void KNuboDlg::ensureDocumentCheckers()
{
    if (m_onlineModeTag)
        return;
    m_onlineModeTag = new KZephDocOnlineModeTag(this);
    connect(m_onlineModeTag, &KZephDocOnlineModeTag::onlineModeTagCheckResult, this,
            &KNuboDlg::onOnlineModeTagCheckResult);
    connect(m_onlineModeTag, &KZephDocOnlineModeTag::onlineModeGroupTagCheckResult, this,
            &KNuboDlg::onOnlineModeGroupTagCheckResult);
    m_finalFileTag = new KZephDocFinalFileTag(this);
    connect(m_finalFileTag, &KZephDocFinalFileTag::finalFileTagCheckResult, this, &KNuboDlg::onFinalFileTagCheckResult);
    m_permissionChecker = new KCloudFilePermissionChecker(this);
    connect(m_permissionChecker, &KCloudFilePermissionChecker::cloudFilePermissionCheckResult, this,
            &KNuboDlg::onCloudFilePermissionCheckResult);
}

bool KNuboDlg::checkDocCooperativeStatus(QWidget *noticeParent, QWidget *page, int docId, const QString &fileId,
                                         const QString &filePath, const QString &source, qint64 historyVersion,
                                         bool checkCooperation, bool checkOnlineMode, bool checkFinalFile,
                                         bool fullStatus)
{
    CheckState check{.serial = ++m_checkCount, .historyVersion = historyVersion};
    check.pendingCooperation =
        checkCooperation
        && ensureDocCooperation().queryDocCooperativeStatus(noticeParent, page, docId, fileId, filePath, fullStatus);

    if (historyVersion == 0) { // tags and rights are those of the newest version
        ensureDocumentCheckers();
        check.pendingOnlineTag = checkOnlineMode && !isSupportShareAndCooperation()
                                 && m_onlineModeTag->startCheckOnlineModeTag(docId, fileId, filePath, source);
        check.pendingGroupTag =
            checkOnlineMode && m_onlineModeTag->startCheckOnlineModeGroupTag(page, docId, fileId, filePath, source);
        check.pendingFinalFile = checkFinalFile && m_finalFileTag->startCheckFinalFileTag(docId, fileId);
        check.pendingPermission =
            KNuboDlgHelper::isCloudDocReadingModeEnabled() && m_permissionChecker->checkFilePermission(docId, fileId);
    }
    if (!check.isPending())
        return false;

    m_checks.insert(docId, check);
    QTimer::singleShot(kTagPatience, this, [this, docId, serial = check.serial] {
        if (m_checks.value(docId).serial == serial)
            takeCheckAnswer(docId, &CheckState::giveUpOnTags);
    });
    return true;
}

void KNuboDlg::takeCheckAnswer(int docId, const std::function<void(CheckState &)> &store)
{
    if (!m_checks.contains(docId))
        return;
    store(m_checks[docId]);
    checkItemStatus(docId);
}

void KNuboDlg::onCooperationCheckResult(bool noticeShown, bool noticeKeptBack, bool clientLocked, bool userEditing,
                                        int docId)
{
    takeCheckAnswer(docId, [=](CheckState &check) {
        check.pendingCooperation = false;
        check.noticeShown = noticeShown;
        check.noticeKeptBack = noticeKeptBack;
        check.clientLocked = clientLocked;
        check.userEditing = userEditing;
    });
}

void KNuboDlg::onOnlineModeTagCheckResult(int docId, bool replied, bool inOnlineMode)
{
    takeCheckAnswer(docId, [=](CheckState &check) {
        check.pendingOnlineTag = false;
        check.addOnlineModeAnswer(replied, inOnlineMode);
    });
}

void KNuboDlg::onOnlineModeGroupTagCheckResult(int docId, bool replied, bool inOnlineMode)
{
    takeCheckAnswer(docId, [=](CheckState &check) {
        check.pendingGroupTag = false;
        check.addOnlineModeAnswer(replied, inOnlineMode);
    });
}

void KNuboDlg::onFinalFileTagCheckResult(int docId, bool /*replied*/, bool isFinal)
{
    takeCheckAnswer(docId, [=](CheckState &check) {
        check.pendingFinalFile = false;
        check.isFinalFile = isFinal;
    });
}

void KNuboDlg::onCloudFilePermissionCheckResult(int docId, bool /*replied*/, bool editable)
{
    takeCheckAnswer(docId, [=](CheckState &check) {
        check.pendingPermission = false;
        check.fileEditable = editable;
    });
}

void KNuboDlg::checkItemStatus(int docId)
{
    if (!m_checks.contains(docId) || m_checks[docId].isPending())
        return;
    CheckState check = m_checks.take(docId);

    const bool hasReadingMode = funcSwitch("TyxCloudDocReadingMode", false);
    const bool readingMode = hasReadingMode && check.needsReadingMode();
    if (hasReadingMode && !readingMode && check.noticeKeptBack) {
        check.noticeShown = true;
        ensureDocCooperation().showCachedCooperationNotice(docId);
    }

    const QPointer<QObject> alive(this);
    emit cooperationCheckResult(docId, check.noticeShown, check.clientLocked, check.inOnlineMode,
                                check.onlineNotAnswered, check.isFinalFile);
    if (alive) {
        emit cooperationCheckResult(docId, check.noticeShown, check.clientLocked, check.inOnlineMode,
                                    check.onlineNotAnswered, check.isFinalFile, readingMode);
    }
}

void KNuboDlg::onUpdateClientCoopInfo(int docId, bool present, bool editing, const QString &label)
{
    emit updateClientCoopInfo(docId, present, editing, label);
}

bool KNuboDlg::clearCooperativeDoc(const QString &fileId)
{
    return ensureDocCooperation().clearCooperativeDoc(fileId);
}

void KNuboDlg::initCooperateInfoCollect()
{
    if (!m_cooperateInfoCollect)
        m_cooperateInfoCollect = new KCooperateInfoCollectCloudToLocal(this);
}

KNUBO_EXPORT bool CheckDocCooperativeStatus(QWidget *noticeParent, QWidget *page, int docId, const QString &fileId,
                                            const QString &filePath, const QString &source, qint64 historyVersion,
                                            bool checkCooperation, bool checkOnlineMode, bool checkFinalFile,
                                            bool fullStatus)
{
    return withSingleton([&](KNuboDlg &dlg) {
        return dlg.checkDocCooperativeStatus(noticeParent, page, docId, fileId, filePath, source, historyVersion,
                                             checkCooperation, checkOnlineMode, checkFinalFile, fullStatus);
    });
}

KNUBO_EXPORT bool ClearCooperativeDoc(const QString &fileId)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.clearCooperativeDoc(fileId); });
}

KNUBO_EXPORT bool CooperativeDocHasOpened(const QString &fileId)
{
    return withSingleton([&](KNuboDlg &dlg) { return dlg.ensureDocCooperation().cooperativeDocHasOpened(fileId); });
}

KNUBO_EXPORT void ShowDocCooperativeStatus(QWidget *parent, const QString &fileId, int docId)
{
    withSingleton([&](KNuboDlg &dlg) { dlg.ensureDocCooperation().showDocCooperativeStatus(parent, fileId, docId); });
}

KNUBO_EXPORT bool cooperationStatusOpenFile(const QMap<QString, QString> &params, QObject *page)
{
    return withSingleton([&](KNuboDlg &dlg) {
        using Flow = SACooperation::KCooperationStatusOpenFile;
        if (!isSupportShareAndCooperation())
            return false;
        auto *flow = new Flow(&dlg);
        if (const auto *documentPage = qobject_cast<KZephTyxPage *>(page)) {
            QObject::connect(flow, &Flow::sig_cooperationStatusOpenLocalFile, documentPage,
                             &KZephTyxPage::slot_cooperationStatusOpenLocalFile);
        }
        const bool started = flow->openFile(params, page);
        if (!started)
            delete flow;
        return started;
    });
}
