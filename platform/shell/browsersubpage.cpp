/*
 * Shows a title and an address where web content would be, and handles the commands of the tab
 * that belongs to it. The tab passes its title on to the widget by signal. Commands for an online
 * document go to the cloud-service proxy with the file id kept on the page; opening it in the
 * suite first asks the proxy to describe the file, then hands an open request to the central area.
 */
#include "shell/browsersubpage.h"

#include "messages/ipc.h"
#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/looks.h"
#include "shell/openrequest.h"
#include "shell/webpage.h"
#include "shell/windowtoast.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRefusalMs = 2000; // as long as the add-in shows the same refusal

void openInSuite(KCloudSvrProxy &proxy, KZephPage *page, const QString &fileId)
{
    proxy.request("describeFile", {{"fileId", fileId}}, page, [page, fileId](bool ok, const NuboIpcResult &result) {
        // The answer comes later, when the page may no longer be in a central area. A failed
        // request ends here without a message.
        if (!messages::succeeded(ok, result) || !page->centralArea())
            return;
        // The download would be refused, and the document would come back to this very page.
        if (messages::valueOf(result.resultMap, "opensInSuite") != "true") {
            showWindowToast(makeWindowToast(page->window(), KLiteToastWidget::MessageType::Error,
                                            KZephPage::tr("You do not have the download permission"), kRefusalMs));
            return;
        }
        KZephOpenRequest request;
        request.cloudFile.fileId = fileId;
        request.cloudFile.groupId = messages::valueOf(result.resultMap, "groupId");
        request.cloudFile.fileName = messages::valueOf(result.resultMap, "fileName");
        // The user has chosen the suite over the online page. Opened as from the cloud drive, neither the file's tag
        // nor its co-editing leads back to the page.
        request.cloudValues["from"] = "clouddriver";
        page->centralArea()->openDocument(request);
    });
}

} // namespace

KZephBrowserWidgetBase::KZephBrowserWidgetBase(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(looks::label(looks::Text::Title, this))
    , m_addressLabel(looks::label(looks::Text::Secondary, this))
{
    m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    // The spare height is split 2 to 3, which puts the text a little above the middle: of 500
    // spare pixels, 200 go above and 300 below.
    layout->addStretch(2);
    for (QLabel *label : {m_titleLabel, m_addressLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // With the width hint ignored, a long address wraps inside the page instead of forcing it
        // wider.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label);
    }
    layout->addStretch(3);
}

void KZephBrowserWidgetBase::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void KZephBrowserWidgetBase::load(const QString &url)
{
    m_addressLabel->setText(url);
    // The zero timer lets `load` return before `loadFinished` is emitted, so a caller may connect
    // after the call. If the widget is deleted first, the signal is not sent. Nothing is fetched,
    // so the result is true.
    QTimer::singleShot(0, this, [this] { emit loadFinished(true); });
}

KZephBrowserSubPage::KZephBrowserSubPage(KZephWebPage *page)
    : KZephSubPage(page)
{
    // The page must have its browser before it makes this tab, since the widget is the receiver
    // here.
    connect(this, &KZephSubPage::windowTitleChanged, page->browser(), &KZephBrowserWidgetBase::setTitle);
}

KZephBrowserWidgetBase *KZephBrowserSubPage::getBrowser() const
{
    // Once the destructor of KZephWebPage has run, the object counts only as its base class, so
    // the cast gives null and the browser is not touched.
    const auto *webPage = qobject_cast<KZephWebPage *>(page());
    return webPage ? webPage->browser() : nullptr;
}

void KZephBrowserSubPage::execCommand(const QString &commandId)
{
    // The base class gets each command first, including the ones handled below.
    KZephSubPage::execCommand(commandId);
    auto *webPage = qobject_cast<KZephWebPage *>(page());
    KCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy();
    // A page without a file id is an ordinary web page, and the commands below have nothing to act
    // on.
    const QString fileId = webPage ? webPage->getPageProperty("fileId") : QString();
    if (!proxy || fileId.isEmpty())
        return;
    // Star and share are sent without waiting for an answer; opening in the suite depends on one.
    if (commandId == "TP_Star")
        proxy->request("toggleStar", {{"fileId", fileId}});
    else if (commandId == "TP_Share")
        proxy->request("shareFile", {{"fileId", fileId}, {"source", commandId}});
    else if (commandId == "TP_OpenTYX")
        openInSuite(*proxy, webPage, fileId);
}
