#pragma once

#include "shell/cloudfileinfo.h"
#include "shell/page.h"

#include <QVariantMap>

/// A document to open in a tab: a file on disk, a cloud file, or with neither a new document.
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

    bool isCloudFile() const { return !cloudFile.fileId.isEmpty(); }
    bool isNewDocument() const { return filePath.isEmpty() && !isCloudFile(); }
    /// The file's name without its folder; empty for a new document.
    QString fileName() const;
};
