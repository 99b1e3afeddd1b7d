#include "core/onlinemodetag.h"

#include "core/requests.h"
#include "core/sacooperation.h"
#include "runtime/settings.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"

#include <QFileInfo>
#include <QSet>

namespace {

constexpr char kDefaultSuffixes[] = "ygo,ygot,xls,xlt,xlsx,xlsm,xltx,xltm,doc,docx,uof,dot,tyx,tyxt,dotx,docm,dotm,"
                                    "ppt,pptx,pptm,ppsx,ppsm,pps,potx,potm,mrvt,mrv,pot,pdf";
constexpr char kDefaultBlackList[] = "clouddriver";

QSet<QString> readListSetting(const QString &key, const QString &byDefault)
{
    // A settings file that was written by hand gives an unquoted text with commas as a list.
    const QString text = nxl::KTYXCloudSettings().value(key).toStringList().join(',').trimmed();
    const QStringList parts = (text.isEmpty() ? byDefault : text).toLower().split(',');
    return {parts.begin(), parts.end()};
}

bool isChecked(const QString &filePath, const QString &source)
{
    return !isInOnlineModeBlackList(source) && isOnlineModeSupportedFile(filePath);
}

QString groupIdKnownTo(QObject *page, int docId)
{
    const auto *documentPage = qobject_cast<KZephTyxPage *>(page);
    const KZephTyxSubPage *document = documentPage ? documentPage->findSubPage(docId) : nullptr;
    return document ? document->getClouldFileInfo().value("groupId") : QString();
}

/// The group whose tag decides for the file; empty when there is none.
QString groupToCheck(const NuboIpcResult &fileInfo)
{
    const QJsonObject group = reply::json(fileInfo, "response").value("groupinfo").toObject();
    const QString type = group["type"].toString();
    if (isSupportShareAndCooperation() && type != "corpnormal" && type != "corpdep")
        return {};
    return reply::toText(group["groupid"]);
}

} // namespace

bool isOnlineModeSupportedFile(const QString &filePath)
{
    static const QSet<QString> suffixes = readListSetting("supportOnlineModeExtList", kDefaultSuffixes);
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    return !suffix.isEmpty() && suffixes.contains(suffix);
}

bool isInOnlineModeBlackList(const QString &source)
{
    static const QSet<QString> sources = readListSetting("checkOnlineModeBlackList", kDefaultBlackList);
    return !source.isEmpty() && sources.contains(source);
}

KZephDocOnlineModeTag::KZephDocOnlineModeTag(QObject *parent)
    : QObject(parent)
{
}

bool KZephDocOnlineModeTag::startCheckOnlineModeTag(int docId, const QString &fileId, const QString &filePath,
                                                    const QString &source)
{
    return isChecked(filePath, source) && queryFileTagStatus(docId, fileId);
}

bool KZephDocOnlineModeTag::startCheckOnlineModeGroupTag(QObject *page, int docId, const QString &fileId,
                                                         const QString &filePath, const QString &source)
{
    if (!isChecked(filePath, source))
        return false;
    const QString groupId = groupIdKnownTo(page, docId);
    return groupId.isEmpty() ? queryFileGroupInfo(docId, fileId) : queryGroupTagStatus(docId, fileId, groupId);
}

bool KZephDocOnlineModeTag::queryFileTagStatus(int docId, const QString &fileId)
{
    static const int timeout = tagQueryTimeout("checkOnlineModeTagTimeout");
    const QString callId =
        queryFileTag(FileTag::OnlineMode, fileId, timeout, this, "onCheckOnlineModeTagStatusFinished");
    return m_pending.add(callId, {docId, fileId});
}

bool KZephDocOnlineModeTag::queryFileGroupInfo(int docId, const QString &fileId)
{
    const QString callId =
        request::call("getFileInfoV5", {{"fileId", fileId}, {"include", "group"}}, this, "onGetFileInfo");
    return m_pending.add(callId, {docId, fileId});
}

bool KZephDocOnlineModeTag::queryGroupTagStatus(int docId, const QString &fileId, const QString &groupId)
{
    const request::Arguments arguments{{"groupid", groupId}, {"tagid", QString::number(int(FileTag::OnlineMode))}};
    const QString callId = request::call("getShareFolderMultiEditState", arguments, this, "onQueryGroupTagStatus");
    return m_pending.add(callId, {docId, fileId});
}

void KZephDocOnlineModeTag::onCheckOnlineModeTagStatusFinished(bool ok, const QString &callId,
                                                               const NuboIpcResult &result)
{
    if (const auto check = m_pending.take(callId))
        emit onlineModeTagCheckResult(check->docId, ok, isTagOpen(ok, result, check->fileId));
}

void KZephDocOnlineModeTag::onGetFileInfo(bool ok, const QString &callId, const NuboIpcResult &result)
{
    const auto check = m_pending.take(callId);
    if (!check)
        return;
    const QString groupId = ok && !check->fileId.isEmpty() ? groupToCheck(result) : QString();
    if (groupId.isEmpty() || !queryGroupTagStatus(check->docId, check->fileId, groupId))
        emit onlineModeGroupTagCheckResult(check->docId, true, false);
}

void KZephDocOnlineModeTag::onQueryGroupTagStatus(bool ok, const QString &callId, const NuboIpcResult &result)
{
    const auto check = m_pending.take(callId);
    if (!check)
        return;
    const bool tagged = ok && !check->fileId.isEmpty() && reply::text(result, "result") == "ok"
                        && reply::text(result, "status") == "open";
    emit onlineModeGroupTagCheckResult(check->docId, !ok, tagged);
}
