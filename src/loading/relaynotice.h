#pragma once

// The notices in which another device tells how the relay of a document goes.
//
// Each parser answers whether the object has the members it needs, with their JSON types. On false, the members that
// were read up to then have been written.

#include "config/log.h"

#include <QJsonObject>

namespace loading {

/// The "ftype" of a relayed document.
enum RelayFileType { OnlyOnOtherDevice = 1, InCloud = 2 };

struct RelayCommand
{
    QString cmd;
};

struct RelayFileInfo
{
    double ftype = 0;
    QString fid;
    QString uuid;
};

struct RelayFileEntry : RelayFileInfo
{
    QString fname;
};

struct RelayDeviceInfo
{
    QString appId;
    QString userId;
    QString deviceId;
};

struct RelayNotice : RelayDeviceInfo
{
    QString cmd;
    QString data; ///< The inner message; in base64 when `cmd` is about an upload.
};

struct RelayResult : RelayCommand
{
    RelayFileInfo file;
    double result = 0; ///< 1 when the request was accepted.
    QString msg;
};

struct RelayProgress : RelayCommand
{
    RelayFileEntry file;
    double progress = 0;
};

struct RelayError
{
    RelayFileEntry file;
    QString error;
    QString msg;
    double fsize = 0;
};

struct RelayCellPos
{
    qint64 row = -1;
    qint64 column = -1;
};

struct RelayDocStatus
{
    RelayFileInfo file;
    double status = 0;
    QString msg;
    qint64 endGcp = -1;
    RelayCellPos cellPos;
    int currentPageIndex = -1;
    bool isEdit = false;
};

bool parseRelayCmd(RelayCommand &out, const QJsonObject &object);
bool parseRelayFileInfo(RelayFileInfo &out, const QJsonObject &object);
bool parseRelayFileEntry(RelayFileEntry &out, const QJsonObject &object);
bool parseRelayDevice(RelayDeviceInfo &out, const QJsonObject &object);
bool parseRelayData(RelayNotice &out, const QJsonObject &object);
bool parseRelayResult(RelayResult &out, const QJsonObject &object);
bool parseRelayProgress(RelayProgress &out, const QJsonObject &object);
bool parseRelayCellPos(RelayCellPos &out, const QJsonObject &object);
// These two take the message's "data".
bool parseRelayError(RelayError &out, const QJsonObject &data);
bool parseRelayDocStatus(RelayDocStatus &out, const QJsonObject &data);

bool isUploadCommand(const QString &cmd);
/// The text of the notice's inner message.
QString innerText(const RelayNotice &notice);
/// A number of a notice, truncated; the nearest one when it is out of range.
int truncated(double number);

/// Empty, with the reason in the log, unless the text is a JSON object.
QJsonObject parseJsonObject(const QString &content, const QString &logTag);
void logKeyValueInfo(const QString &value, const QString &key = functionName());

/// Posts why the relay of a document of this type failed.
void reportRelayLabelFailed(int fileType, const QString &code);

} // namespace loading
