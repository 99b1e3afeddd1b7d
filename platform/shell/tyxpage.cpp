#include "shell/tyxpage.h"

#include "shell/documentview.h"
#include "shell/openrequest.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"

#include <QDir>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

KZephTyxSubPage::StringMap toMap(const KZephCloudFileInfo &file)
{
    return {{"fileId", file.fileId},          {"groupId", file.groupId},
            {"fileName", file.displayName()}, {"historyId", file.historyId},
            {"permission", file.permission},  {"fileVersion", QString::number(file.fileVersion)}};
}

} // namespace

KZephTyxPage::KZephTyxPage(WidgetType type, QWidget *parent)
    : KZephPage(type, parent)
    , m_views(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_views);

    connect(subPages(), &KZephSubPages::subPageRemoved, this, &KZephTyxPage::updateLoading);
    connect(subPages(), &KZephSubPages::currentSubPageChanged, this, [this](KZephSubPage *subPage) {
        if (const auto *document = qobject_cast<KZephTyxSubPage *>(subPage))
            m_views->setCurrentWidget(document->view());
    });
}

KZephTyxSubPage *KZephTyxPage::addDocument(const KZephOpenRequest &request)
{
    static int newDocuments = 0;

    auto *document = new KZephTyxSubPage(this);
    document->setNewCreate(request.isNewDocument());
    document->setDocPath(request.filePath, false);
    document->setWindowTitle(request.isNewDocument() ? tr("Document%1").arg(++newDocuments) : request.fileName());
    document->setFileInfoMap(request.options);
    document->setReadOnly(request.readOnly);
    if (request.isCloudFile())
        document->setCloudFileInfo(toMap(request.cloudFile));

    m_views->addWidget(document->view());
    connect(document, &KZephTyxSubPage::loadingChanged, this, &KZephTyxPage::updateLoading);
    addSubPage(document);
    updateLoading();
    return document;
}

QList<KZephTyxSubPage *> KZephTyxPage::documents() const
{
    QList<KZephTyxSubPage *> result;
    for (KZephSubPage *subPage : subPages()->subPageList()) {
        if (auto *document = qobject_cast<KZephTyxSubPage *>(subPage))
            result.append(document);
    }
    return result;
}

KZephTyxSubPage *KZephTyxPage::findSubPage(int docId) const
{
    for (KZephTyxSubPage *document : documents()) {
        if (document->documentID() == docId)
            return document;
    }
    return nullptr;
}

KZephTyxSubPage *KZephTyxPage::findSubPage(const QString &path) const
{
    if (path.isEmpty())
        return nullptr;
    for (KZephTyxSubPage *document : documents()) {
        if (QDir::cleanPath(document->getDocPath()) == QDir::cleanPath(path))
            return document;
    }
    return nullptr;
}

WId KZephTyxPage::containedWindow() const
{
    return std::ranges::any_of(documents(), &KZephTyxSubPage::getID) ? window()->winId() : 0;
}

void KZephTyxPage::updateLoading()
{
    setLoading(std::ranges::any_of(documents(), &KZephTyxSubPage::isLoading));
}
