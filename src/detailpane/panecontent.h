#pragma once

// What the classic and the 2024 pane show, and decide, in the same way.

#include "controls/documenttypes.h"
#include "delegates/delegatetypes.h"

#include <QIcon>

#include <functional>

class KLiteContentLabel;

namespace knubodlg {

class KBaseTabDetailPane;

/// What to do when an item of the delegate changes, by the item's key.
class KeyUpdaters
{
public:
    void add(const QString &key, std::function<void()> updater) { m_updaters[key] = std::move(updater); }
    /// Runs the updaters of `changedKeys`, in the ascending order of the keys.
    void run(const QList<QString> &changedKeys) const;

private:
    QMap<QString, std::function<void()>> m_updaters;
};

/// How long after a pane is shown for renaming its editor opens.
inline constexpr int kMenuRenameDelayMs = 100;

/// The longest name that the place of a document allows.
constexpr int maxNameLength(FileSrcType fileSrc)
{
    return fileSrc == FileSrcType::Local ? 260 : 240;
}

/// Whether the notice says that the document's file state has changed, which ends the editing of its name.
bool isFileStateNotice(const StringMap &notice);

/// Whether the pane's document is being uploaded, and whether it can be renamed; false without a delegate.
bool isDocumentSyncing(const KBaseTabDetailPane &pane);
bool isDocumentRenamable(const KBaseTabDetailPane &pane);

/// Lets `label` wrap a title anywhere, beside an icon that stands `iconTop` pixels below its top.
void setUpTitleLabel(KLiteContentLabel *label, int iconTop, int spacing);
/// Gives `label` the icon of the pane's tab, or the loading mark while the document loads.
void showTabIcon(KLiteContentLabel *label, const KBaseTabDetailPane &pane);

/// Reports that the user has asked to edit the name.
void reportRenameClick(KBaseTabDetailPane &pane);

/// The location without the two folders that lead to a company's files. `context` translates their label.
QString shownLocation(const QString &path, const QMetaObject &context);

/// "syncing", the time of the last save, or nothing, translated in `context`.
QString recentSaveText(const KBaseTabDetailPane &pane, const QMetaObject &context);

/// The icon beside a warning: that of the company's policy when the text is the policy's.
QIcon warningIcon(const QString &text);

} // namespace knubodlg
