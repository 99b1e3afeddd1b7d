/*
 * Carries bytes that were taken once, at construction, through timed steps into the cloud. Each
 * step asks refusal() first, then either raises the percentage or, once that is at 100, stores.
 * Whichever way it ends, retire() comes before the closing signal.
 */
#include "syncprocess/transfer.h"

#include "syncprocess/service.h"

#include <QFileInfo>

namespace syncprocess {
namespace {

constexpr int kWhole = 100;
// Unhindered, five steps reach 100 and a sixth stores.
constexpr int kPercentPerStep = 20;
constexpr int kDefaultStepMs = 60;

QString nameOf(const char *kind, const QString &path)
{
    // The parentheses make a QString first; adding ':' to `kind` directly would move the pointer.
    return kind + (':' + path);
}

} // namespace

// Emits nothing itself: even an unreadable file is reported by the first step, when the caller has
// had time to connect.
Transfer::Transfer(const Job &job)
    : QObject(&service())
    , m_job(job)
    , m_userId(service().account().id)
    , m_content(job.content ? job.content : cloud::readFile(job.path))
{
    setObjectName(nameOf(job.kind, job.path));
    m_timer.callOnTimeout(this, &Transfer::step);
    m_timer.start(conditions().value("stepMs").toInt(kDefaultStepMs));
}

Transfer *Transfer::find(const char *kind, const QString &path)
{
    return service().findChild<Transfer *>(nameOf(kind, path));
}

QJsonObject Transfer::conditions() const
{
    const cloud::Folder &cloud = service().cloud();
    return cloud::merged(cloud.description().value(m_job.kind).toObject(),
                         cloud.file(m_job.fileId).value_or(cloud::File())[m_job.kind].toObject());
}

// Asked again right before storing. The content is checked before its size is used, and an empty
// file id, meaning a new file, is not a missing one.
std::optional<cloud::Refusal> Transfer::refusal() const
{
    const cloud::Account account = service().account();
    if (account.id != m_userId)
        return cloud::Refusal{UploadError::None, tr("The account was signed out during the upload.")};
    if (!m_content)
        return cloud::Refusal{UploadError::FileUnreadable, tr("The file cannot be read.")};
    const std::optional<cloud::File> file = service().cloud().file(m_job.fileId);
    if (!file && !m_job.fileId.isEmpty())
        return cloud::Refusal{UploadError::FileNotFound, tr("The file is no longer in the cloud.")};
    if (const QJsonValue given = conditions().value("failure"); given.isObject())
        return cloud::Refusal{UploadError(given["code"].toInt()), given["message"].toString()};
    return cloud::refusalToStore(service().cloud(), account, file, m_content->size());
}

void Transfer::step()
{
    if (const auto refused = refusal()) {
        // Retired first, so that a receiver which looks for a running transfer of this path does
        // not find this one. The object itself lives on until the event loop deletes it.
        retire();
        emit failed(*refused);
    } else if (m_percent == kWhole) {
        retire();
        store();
    } else {
        const int stallAt = conditions().value("stallAt").toInt(kWhole + 1);
        // With stallAt 50 it goes 20, 40, 50 and stays there; the default of 101 never limits it.
        // If stallAt drops below what was reached, qMax keeps the percentage from going back.
        const int next = qMax(m_percent, std::min({m_percent + kPercentPerStep, stallAt, kWhole}));
        if (std::exchange(m_percent, next) != next)
            emit progressed(next);
    }
}

void Transfer::store()
{
    const cloud::Folder &cloud = service().cloud();
    const cloud::Account account = service().account();
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a file that could not be read has been refused
    const QByteArray &content = *m_content;
    std::optional<cloud::File> file;
    if (m_job.fileId.isEmpty())
        file = cloud::addUnderFreeName(cloud, account, m_job.folder, QFileInfo(m_job.path).fileName(), content);
    else if (cloud.addVersion(m_job.fileId, content, account.name()))
        file = cloud.file(m_job.fileId);

    if (file)
        emit stored(*file);
    else
        emit failed({UploadError::None, tr("The cloud could not store the file.")});
}

void Transfer::retire()
{
    m_timer.stop();
    setObjectName({});
    deleteLater();
}

} // namespace syncprocess
