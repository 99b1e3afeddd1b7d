#pragma once

// Which documents can be renamed.

#include "controls/documenttypes.h"

#include <QString>

class KZephTyxSubPage;

namespace knubodlg {

/// What decides whether an office document can be renamed.
struct RenameFacts
{
    bool pageLoading = false;
    bool showsLoadingWidget = false;
    bool hasDocumentId = true;
    int widgetType = 0;
    FileSrcType fileSrc = FileSrcType::None;
    QString path;
    QString titleMarks; ///< the title without the file's name
    bool uploading = false;
};

RenameFacts renameFactsOf(const KZephTyxSubPage &page, FileSrcType fileSrc, const QString &titleMarks, bool uploading);

/// The first reason against it; None when there is none. `context` translates the marks of a title.
RenameNotSupportType renameRefusal(const RenameFacts &facts, const QMetaObject &context);

/// Read once per process.
bool isRenameSwitchedOn();
bool isNetworkPath(const QString &path);

} // namespace knubodlg
