#include "shell/tyxpage.h"

#include "shell/addin.h"
#include "shell/documentview.h"
#include "shell/openrequest.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"

#include <QDir>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

KZephTyxSubPage::StringMap cloudValuesOf(const KZephOpenRequest &request)
{
    const KZephCloudFileInfo &file = request.cloudFile;
    KZephTyxSubPage::StringMap values{
        {"fileId", file.fileId},          {"groupId", file.groupId},
        {"fileName", file.displayName()}, {"historyId", file.historyId},
        {"permission", file.permission},  {"fileVersion", QString::number(file.fileVersion)},
        {"supportNoLand", "true"}};
    values.insert(request.cloudValues);
    return values;
}

} // namespace

KZephTyxPage::KZephTyxPage(WidgetType type, QWidget *parent)
    : KZephPage(type, parent)
    , m_views(new QStackedWidget(this))
    , m_ringProgressStyle(type == Spreadsheet)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_views);

    connect(subPages(), &KZephSubPages::subPageRemoved, this, &KZephTyxPage::updateLoading);
    connect(subPages(), &KZephSubPages::currentSubPageChanged, this, &KZephTyxPage::showCurrentDocument);
}

KZephTyxPage::~KZephTyxPage()
{
    if (!m_loadingWindow)
        return;
    // While this is still a document page, so that the downloads can be called off.
    for (const int docId : std::as_const(m_fetching))
        emit sigStopLoading(docId);
    NuboDlgAddin::instance().deleteLoadingWidget(this);
    delete m_loadingWindow;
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
    if (request.isCloudFile() || request.isRelayed()) {
        document->setOpenDocMode(KZephTyxSubPage::CloudDocument);
        document->setCloudFileInfo(cloudValuesOf(request));
    } else if (!request.isNewDocument()) {
        document->setOpenDocMode(KZephTyxSubPage::LocalDocument);
    }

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
    setLoading(std::ranges::any_of(documents(), [this](const KZephTyxSubPage *document) {
        return document->isLoading() && !m_fetching.contains(document->documentID());
    }));
}
