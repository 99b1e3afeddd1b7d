#include "shell/tyxsubpage.h"

#include "shell/addin.h"
#include "shell/documentview.h"
#include "shell/tyxpage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

int nextId()
{
    static int last = 0;
    return ++last;
}

QHash<QString, KZephTyxSubPage::CallHandler> &callHandlers()
{
    static QHash<QString, KZephTyxSubPage::CallHandler> handlers;
    return handlers;
}

} // namespace

KZephTyxSubPage::KZephTyxSubPage(KZephTyxPage *page)
    : KZephSubPage(page)
    , m_documentId(nextId())
    , m_view(new KZephDocumentView(page))
{
    view()->showNotice(tr("Opening..."));
    connect(view(), &KZephDocumentView::edited, this, [this] { setDirty(true); });
    connect(this, &KZephSubPage::aboutToClose, this, &KZephTyxSubPage::docDestroyed);
}

KZephTyxSubPage::~KZephTyxSubPage()
{
    moveReadingModeTag({});
    if (m_view)
        m_view->deleteLater();
}

KZephTyxPage *KZephTyxSubPage::tyxPage() const
{
    return qobject_cast<KZephTyxPage *>(page());
}

KZephDocumentView *KZephTyxSubPage::view() const
{
    return static_cast<KZephDocumentView *>(m_view.data());
}

void KZephTyxSubPage::setDocPath(const QString &path, bool updateTitle)
{
    m_docPath = path;
    if (m_readingMode)
        moveReadingModeTag(path);
    if (updateTitle && !path.isEmpty())
        setWindowTitle(QFileInfo(path).fileName());
}

void KZephTyxSubPage::setDirty(bool dirty)
{
    if (std::exchange(m_dirty, dirty) != dirty)
        emit dirtyChanged();
}

void KZephTyxSubPage::setLoading(bool loading)
{
    if (std::exchange(m_loading, loading) != loading)
        emit loadingChanged(loading);
}

void KZephTyxSubPage::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    view()->setReadOnly(m_readOnly || m_readingMode);
}

QByteArray KZephTyxSubPage::content() const
{
    return view()->content();
}

QString KZephTyxSubPage::getFileIcv() const
{
    return QString::fromLatin1(QCryptographicHash::hash(content(), QCryptographicHash::Md5).toHex());
}

KZephTyxSubPage::StringMap KZephTyxSubPage::docInfo() const
{
    return {{"filePath", m_docPath}, {"fileIcv", getFileIcv()}};
}

void KZephTyxSubPage::queryDocInfo()
{
    QTimer::singleShot(0, this, [this] {
        if (getID() != 0) // a document that is still loading tells when it is done
            emit docInfoUpdated(docInfo());
    });
}

void KZephTyxSubPage::knubodlgCall(const QString &method, const StringMap &args, const CallReply &reply)
{
    emit knubodlgCalled(method, args);
    if (const CallHandler handler = callHandlers().value(method))
        handler(*this, args, reply);
}

bool KZephTyxSubPage::registerCall(const QString &method, CallHandler handler)
{
    callHandlers()[method] = std::move(handler);
    return true;
}

void KZephTyxSubPage::postNoticeFor(KZephTyxSubPage *document, const QString &type, StringMap values)
{
    values.insert("type", type);
    QTimer::singleShot(0, QCoreApplication::instance(), [document = QPointer(document), values] {
        if (document)
            emit document->knubodlgNotice(values);
        NuboDlgAddin::instance().labelPanelNotify(values);
    });
}

void KZephTyxSubPage::addStarUploadListener(QObject *listener)
{
    if (!m_starUploadListeners.contains(listener))
        m_starUploadListeners.append(listener);
}

void KZephTyxSubPage::reportStarUpload(const QJsonObject &outcome)
{
    const QString text = QJsonDocument(outcome).toJson(QJsonDocument::Compact).toBase64();
    for (const QPointer<QObject> &listener : std::exchange(m_starUploadListeners, {})) {
        if (listener)
            QMetaObject::invokeMethod(listener, "slot_starTagUploadFinished", Q_ARG(QString, text));
    }
}
