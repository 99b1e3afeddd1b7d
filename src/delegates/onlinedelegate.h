#pragma once

#include "delegates/commondelegate.h"
#include "delegates/pathhandler.h"
#include "delegates/webdocumenthandler.h"

class KZephPage;

namespace knubodlg {

/// What the delegates of web documents and of diagrams share: a cloud file that a page shows, known by its id alone.
/// They talk to that page by the names of its methods and signals, since it belongs to another plug-in.
class OnlineTabStatusDelegate : public CommonTabStatusDelegate
{
    Q_OBJECT

public:
    LocationInfo locationInfo() override { return {itemFilePath(), true}; }
    QString fileName(const QString &fallback) override;
    QString suffix() override { return m_fileSuffix; }
    bool isLoading() override { return m_loading; }
    bool isOnlineFile() override { return true; }
    bool canRename(const QString &name, RenameNotSupportType *reason) override;

    void rename(const QString &newName) override;
    bool openLocationPath(bool *isLocal) override;
    void moveToFolder() override;
    bool shareLink(const QString &source) override;

protected:
    /// `renameNotice` is the page's method that is told a new name.
    explicit OnlineTabStatusDelegate(const char *renameNotice);

    void reset() override;
    /// Shows the file's folder, once its path and id are known.
    virtual bool showLocation();

    KZephPage *boundPage() const;
    QString tabTitle() const;
    /// What the page's `method` answers for `key`; empty without a page.
    QString askPage(const char *method, const QString &key) const;
    /// Keeps a connection until another tab is bound.
    void keepWhileBound(const QMetaObject::Connection &connection) { m_pageConnections.append(connection); }
    void setLoading(bool loading) { m_loading = loading; }

    void queryFileInfo(const QString &fileId);
    bool showInStartPage(const QString &pathArgument);

private:
    void applyFileInfo(const QString &fileId, const StringMap &info);

    const char *const m_renameNotice;
    WebDocumentHandler m_webHandler;
    DocumentPathHandler m_pathHandler;
    QList<QMetaObject::Connection> m_pageConnections;
    QString m_fileSuffix;
    bool m_loading = false;
};

} // namespace knubodlg
