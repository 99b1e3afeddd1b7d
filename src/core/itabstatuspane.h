#pragma once

#include <QMap>
#include <QPointer>
#include <QString>

class KZephTab;
class QWidget;

namespace knubodlg {

/// The pop-up under a document tab, as the exports and the tab menu drive it. The classic pane and the status panel
/// both implement it; one of them serves all tabs.
class IZephTabStatusPane
{
public:
    virtual ~IZephTabStatusPane() = default;

    /// Hands a notice of the host, keyed by "type", to the pane's content.
    virtual void officeSpaceNotify(const QMap<QString, QString> &notice) = 0;

    /// Binds the pane to the tab and shows it after the show delay.
    virtual void showPane(KZephTab *tab) = 0;

    /// Binds the pane to the tab and shows it at once.
    virtual void showPaneNow(KZephTab *tab) = 0;

    /// Hides the pane after the hide delay.
    virtual void hidePane() = 0;

    /// Why the pane is shown: "rename" when it is opened to rename the document.
    virtual void setShowMode(const QString &mode) = 0;

    /// The host's widget type of the tab's page.
    virtual void setWidgetType(int type) = 0;

    /// The bound tab; null when there is none or it is gone.
    virtual QPointer<KZephTab> getTab() = 0;

    /// Whether the pane appears by itself rather than because the user pointed at the tab.
    virtual void setAutoShow(bool autoShow) = 0;

    /// Whether the bound document is being uploaded, and so may not be renamed.
    virtual bool isUploading() = 0;

    /// The pane's top-level widget.
    virtual QWidget *widget() = 0;

    /// Whether the document's application offers renaming.
    virtual bool isRenameSupported() = 0;

    /// Brings the data up to date for the tab menu. A pane that learns of changes later reports them to `member`, a
    /// SLOT() string of `receiver`.
    virtual void updateData(QObject *receiver, const char *member) = 0;
};

} // namespace knubodlg
