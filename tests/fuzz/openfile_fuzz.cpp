// The web API's answer about a cloud document that is being opened, from which it is decided to open it online or as
// a file.

#include "cooperation/statusopenfile.h"
#include "fuzz/fuzz.h"
#include "support/clock.h"
#include "support/suite.h"

#include <QNetworkReply>

using SACooperation::KCooperationStatusOpenFile;

void fuzz::run(const QByteArray &input)
{
    static test::Suite *const suite = new test::Suite(test::Suite::NoWindow);
    suite->proxy().answer("shareAndCooperationWriteDb");

    // An answer that begins with "!" comes with a failure.
    const bool failed = input.startsWith('!');
    const int error = failed ? QNetworkReply::ContentAccessDenied : QNetworkReply::NoError;
    const std::string json = input.mid(failed ? 1 : 0).toStdString();

    QObject owner;
    QObject page;
    auto *flow = new KCooperationStatusOpenFile(&owner);
    const QMap<QString, QString> params{
        {"docId", "1"}, {"fileId", "501"}, {"groupId", "2001"}, {"fileName", "Plan.docx"}, {"pageType", "3"}};
    if (flow->openCloudFile(params, &page))
        QMetaObject::invokeMethod(flow, "slot_getCooperationStatus", Qt::DirectConnection, Q_ARG(int, error),
                                  Q_ARG(std::string, json), Q_ARG(int, 0));
    test::settle();
    suite->proxy().clearRequests();
}
