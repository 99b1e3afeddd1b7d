// A document's list of co-editors, in each of its formats, and all that is decided from it.

#include "cooperation/coeditors.h"
#include "fuzz/fuzz.h"
#include "runtime/configfiles.h"
#include "runtime/zullite.h"

using namespace coediting;

namespace {

void evaluate(const std::optional<DocumentStatus> &document)
{
    if (!document)
        return;
    const Client client{"1001", "hardware", "uuid"};
    const CoEditors &users = document->users;
    const bool locked = evaluateLockStatus(users, client, false).someoneEditing;
    fuzz::require(evaluateFullStatus(users, client).someoneEditing == locked);
    fuzz::require(!locked || noticeStateFor(users, client));
    hasOtherEditor(users, client);
}

/// The newer format differs by who answers.
void setCollaborationService(bool on)
{
    if (zullite::isSupported(zullite::CollaborationService) != on)
        nxl::Configuration(nxl::ConfigFile::Product)
            .setValue(nxl::configkeys::kCapabilities, on ? unsigned(zullite::CollaborationService) : 0);
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    setCollaborationService(input.contains("\"data\""));
    for (const int version : {kDocTeamVersion - 1, kDocTeamVersion})
        evaluate(parseCooperativeStatusJson(input.toStdString(), version));
}
