#pragma once

#include "shell/cloudfileinfo.h"
#include "shell/page.h"

#include <QVariantMap>

/// A document to open in a tab: a file on disk, a cloud file, a file at an address, one that another device has open,
/// or with none of these a new document.
struct KZephOpenRequest
{
    QString filePath;
    KZephCloudFileInfo cloudFile;
    /// Told from the file's name when left out.
    KZephPluginWidget::WidgetType widgetType = KZephPluginWidget::NoWidget;
    KZephPage::ProxyStrategy strategy = KZephPage::SharedPage;
    /// Becomes the document's file information map.
    QVariantMap options;
    bool readOnly = false;
    bool activate = true;

    /// An address to fetch the file from; it lands at `filePath`.
    QString url;
    /// With a "uuid", the document is taken over from another device. It is named by `cloudFile.fileName`.
    QVariantMap relayInfo;
    /// Added to what the document knows of the cloud, such as "supportNoLand" or "openFrom".
    QMap<QString, QString> cloudValues;
    /// What to do once the document is open, such as "sharepanel_invite".
    QString openCommand;
    bool readingMode = false;
    bool skipOnlineModeTagCheck = false;
    bool skipFinalFileTagCheck = false;

    bool isCloudFile() const { return !cloudFile.fileId.isEmpty(); }
    bool isRelayed() const { return !relayInfo.value("uuid").toString().isEmpty(); }
    bool isNewDocument() const { return filePath.isEmpty() && !isCloudFile() && !isRelayed(); }
    /// The file's name without its folder; empty for a new document.
    QString fileName() const;
};
