#pragma once

#include <QMap>
#include <QStringList>

class KCfdInputBoxBase;
class QWidget;

// The file dialog of the "kcloudfiledialog" add-on, which may be missing.
namespace KNuboDlgHelper {

/// Looked up once; empty when the add-on is missing.
QString cloudFileDialogLibraryPath();

/// A new box that the caller owns; null on failure.
KCfdInputBoxBase *createCfdInputBox();

/// Runs the dialog modally. Answers the chosen paths: none when it was cancelled or is not available.
QStringList execCloudFileDialog(const QMap<QString, QString> &options, const QString &text, QWidget *parent);

} // namespace KNuboDlgHelper
