#include "shell/webpage.h"

#include "shell/looks.h"
#include "shell/subpage.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr char kFileId[] = "File_ID";
constexpr char kPrecreatedFor[] = "precreated_page_id";
constexpr char kUnusedPrecreated[] = "is_unuse_precreated";

} // namespace

KZephWebPage::KZephWebPage(WidgetType type, QWidget *parent)
    : KZephPage(type, parent)
    , m_titleLabel(looks::label(looks::Text::Title, this))
    , m_addressLabel(looks::label(looks::Text::Secondary, this))
{
    m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(2);
    for (QLabel *label : {m_titleLabel, m_addressLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label);
    }
    layout->addStretch(3);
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

    auto *subPage = new KZephSubPage(this);
    connect(subPage, &KZephSubPage::windowTitleChanged, m_titleLabel, &QLabel::setText);
    subPage->setWindowTitle(name);
    addSubPage(subPage);
}

bool KZephWebPage::loadUrl(const QString &url)
{
    m_url = url;
    m_addressLabel->setText(url);
    setLoading(true);
    QTimer::singleShot(0, this, [this] {
        setLoading(false);
        emit sigLoadFinished(true);
    });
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
