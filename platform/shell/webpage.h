#pragma once

#include "shell/page.h"

class KZephBrowserWidgetBase;
class KZephCloudFileInfo;

/// Stands where a web page would be, and shows its address. The page of an online document carries the document's id
/// in its property "File_ID" once it has a tab.
class KZephWebPage : public KZephPage
{
    Q_OBJECT

public:
    explicit KZephWebPage(WidgetType type, QWidget *parent = nullptr);

    static bool isWebPage(int widgetType);
    static bool isWebAddress(const QString &text);
    /// The file id in the address of an online document; empty for any other address.
    static QString fileIdOfUrl(const QString &url);
    static QString urlOfFile(const QString &fileId);
    /// The page that shows the online document at `url`, or was made ready for it; null when there is none.
    static KZephWebPage *findForUrl(const QList<KZephPage *> &pages, const QString &url);

    /// Opens a cloud file that only the web can show, or goes to its tab. Null for an office file. The suffixes are
    /// "vpage", "vsheet" and "vform" for online documents, "flow" and "mind" for diagrams.
    static KZephWebPage *openOnlineFile(KZephCentralArea *area, const KZephCloudFileInfo &file);

    KZephBrowserWidgetBase *browser() const { return m_browser; }
    QString url() const { return m_url; }
    /// Loads the address, and gives the page a tab when it has none.
    void openInTab(const QString &url, const QString &title = {});

    bool loadUrl(const QString &url) override;
    /// Understands the JSON message "preInit", which makes the page ready for a document.
    bool execCommand(const QString &command) override;

    /// "fileId" is the property "File_ID"; any other name, such as "fileType" or "groupId", the property of that name.
    Q_INVOKABLE QString getPageProperty(const QString &name) const;
    /// The document has been renamed in the cloud; `baseName` has no suffix.
    Q_INVOKABLE void notifyRenameFinish(const QString &baseName);

    // The same two, by the names that diagram pages have for them.
    Q_INVOKABLE QString getInfo(const QString &name) const { return getPageProperty(name); }
    Q_INVOKABLE void OnNotifyRenameFinish(const QString &baseName) { notifyRenameFinish(baseName); }

signals:
    void sigLoadFinished(bool ok);
    // Only diagram pages emit these.
    void updateProcessonName(const QString &fileId, const QString &name);
    void processOnFileAddCompleted(bool ok);

private:
    bool isDiagram() const { return widgetType() == FlowChart || widgetType() == MindMap; }
    /// Puts the add-in's light loading window in the browser's place until the address has loaded.
    void coverWhileLoading(const QString &name);

    KZephBrowserWidgetBase *m_browser;
    QString m_url;
    QString m_fileName;
};
