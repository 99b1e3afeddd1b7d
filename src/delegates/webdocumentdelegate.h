/*
 * Declares the state and overrides behind a tab whose cloud document is shown by a web page, so
 * the document's name is taken from the tab title instead of a file path. The tag and activation
 * getters just hand out members, so they start no request and show whatever was stored last.
 */
#pragma once

#include "delegates/onlinedelegate.h"
#include "delegates/tagshandler.h"

namespace knubodlg {

/// The delegate of a cloud document that is shown in a browser page or a preview page.
class WebDocumentTabStatusDelegate : public OnlineTabStatusDelegate
{
    Q_OBJECT

public:
    WebDocumentTabStatusDelegate();

    bool onRefreshData() override;
    QString baseName() override { return tabTitle(); }
    QStringList labelTags() override { return m_tagList; }
    QString reportTypeName() override;
    bool isUnactivated() override { return m_unactivated; }
    bool canRename(const QString &name, RenameNotSupportType *reason) override;
    int elementState(PaneElement element) override;

    bool setStar(bool star) override;
    bool shareLink(const QString &source) override;

protected:
    void bindTab(KZephTab *tab) override;
    void reset() override;
    bool showLocation() override;

protected slots:
    void onLoadFinished(bool ok);
    void onDocsPreviewLoadFinished(bool ok);

private:
    QString webFileId() const;
    QString pageFileType() const;
    bool isForm() const;
    bool hasSupportedExtension();
    void refreshWeb(bool resetFlags);
    void queryDocumentData(const QString &fileId);

    DocumentTagsHandler m_tagsHandler;
    QStringList m_tagList;
    // While this is false, a pane reports the status as "normal", or as "loading" when isLoading()
    // holds.
    bool m_unactivated = false;
};

} // namespace knubodlg
