#include "shell/webpage.h"

#include "shell/addin.h"
#include "shell/browsersubpage.h"
#include "shell/centralarea.h"
#include "shell/cloudfileinfo.h"
#include "shell/domainmgr.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr char kFileId[] = "File_ID";
constexpr char kPrecreatedFor[] = "precreated_page_id";
constexpr char kUnusedPrecreated[] = "is_unuse_precreated";

struct OnlineKind
{
    const char *suffix;
    KZephPluginWidget::WidgetType widgetType;
    const char *fileType;
};

constexpr OnlineKind kOnlineKinds[] = {
    {"vpage", KZephPluginWidget::DocsPreview, "o"},    {"vsheet", KZephPluginWidget::DocsPreview, "k"},
    {"vform", KZephPluginWidget::DocsPreview, "form"}, {"flow", KZephPluginWidget::FlowChart, ""},
    {"mind", KZephPluginWidget::MindMap, ""},
};

} // namespace

KZephWebPage::KZephWebPage(WidgetType type, QWidget *parent)
    : KZephPage(type, parent)
    , m_browser(new KZephBrowserWidgetBase(this))
{
    (new QVBoxLayout(this))->addWidget(m_browser);
    connect(m_browser, &KZephBrowserWidgetBase::loadFinished, this, [this](bool ok) {
        setLoading(false);
        emit sigLoadFinished(ok);
        if (isDiagram())
            emit processOnFileAddCompleted(ok);
    });
}

bool KZephWebPage::isWebPage(int widgetType)
{
    return widgetType == Browser || widgetType == DocsPreview || widgetType == FlowChart || widgetType == MindMap;
}

bool KZephWebPage::isWebAddress(const QString &text)
{
    const QString scheme = QUrl(text).scheme();
    return scheme == "http" || scheme == "https";
}

QString KZephWebPage::fileIdOfUrl(const QString &url)
{
    static const QRegularExpression kDocumentPath("^(?:/view)?/p/([^/]+)$");
    return kDocumentPath.match(QUrl(url).path()).captured(1);
}

QString KZephWebPage::urlOfFile(const QString &fileId)
{
    return KDomainMgr().getDomainUrl("huxen_api_spec") + "/p/" + fileId;
}

KZephWebPage *KZephWebPage::findForUrl(const QList<KZephPage *> &pages, const QString &url)
{
    const QString fileId = fileIdOfUrl(url);
    if (fileId.isEmpty())
        return nullptr;
    for (const char *key : {kFileId, kPrecreatedFor}) {
        for (KZephPage *page : pages) {
            if (page->widgetType() == DocsPreview && page->property(key).toString() == fileId)
                return qobject_cast<KZephWebPage *>(page);
        }
    }
    return nullptr;
}

KZephWebPage *KZephWebPage::openOnlineFile(KZephCentralArea *area, const KZephCloudFileInfo &file)
{
    const QFileInfo name(file.displayName());
    const auto *kind = std::ranges::find(kOnlineKinds, name.suffix().toLower(), &OnlineKind::suffix);
    if (kind == std::end(kOnlineKinds) || file.fileId.isEmpty())
        return nullptr;

    for (KZephPage *page : area->pages()) {
        if (page->widgetType() == kind->widgetType && page->property(kFileId) == file.fileId) {
            page->reopen();
            return qobject_cast<KZephWebPage *>(page);
        }
    }
    const QString url = urlOfFile(file.fileId);
    return qobject_cast<KZephWebPage *>(
        area->addBrowserPage(url, KZephCentralArea::InForeground, kind->widgetType, nullptr,
                             {{"fileType", kind->fileType}, {"groupId", file.groupId}}, name.completeBaseName()));
}

void KZephWebPage::openInTab(const QString &url, const QString &title)
{
    if (url != m_url)
        loadUrl(url);
    if (initialSubPage())
        return;

    setProperty(kFileId, fileIdOfUrl(url));
    setProperty(kUnusedPrecreated, false);
    QString name = title.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : title;
    if (name.isEmpty())
        name = widgetType() == DocsPreview ? tr("Online document") : QUrl(url).host();

    auto *subPage = new KZephBrowserSubPage(this);
    subPage->setWindowTitle(name);
    addSubPage(subPage);
    if (widgetType() == DocsPreview && isLoading())
        coverWhileLoading(name);
}

void KZephWebPage::coverWhileLoading(const QString &name)
{
    const QString suffix = QFileInfo(m_fileName).suffix();
    QWidget *cover = NuboDlgAddin::instance().createLoadingWidgetNew(m_browser, name, suffix, {});
    if (!cover)
        return;
    m_browser->hide();
    layout()->addWidget(cover);
    connect(cover, SIGNAL(signalCancelLoading()), SLOT(close()));
    connect(m_browser, &KZephBrowserWidgetBase::loadFinished, cover, [this, cover] {
        cover->hide();
        cover->deleteLater();
        m_browser->show();
    });
}

bool KZephWebPage::loadUrl(const QString &url)
{
    m_url = url;
    setLoading(true);
    m_browser->load(url);
    return true;
}

bool KZephWebPage::execCommand(const QString &command)
{
    const QJsonObject message = QJsonDocument::fromJson(command.toUtf8()).object();
    if (message["action"] != "preInit")
        return false;
    const QJsonObject params = message["params"].toObject();
    setProperty(kPrecreatedFor, params["fileId"].toString());
    m_fileName = params["fileName"].toString();
    return true;
}

QString KZephWebPage::getPageProperty(const QString &name) const
{
    return property(name == "fileId" ? QByteArray(kFileId) : name.toUtf8()).toString();
}

void KZephWebPage::notifyRenameFinish(const QString &baseName)
{
    if (KZephSubPage *subPage = initialSubPage())
        subPage->setWindowTitle(baseName);
    if (isDiagram())
        emit updateProcessonName(getPageProperty("fileId"), baseName);
}
