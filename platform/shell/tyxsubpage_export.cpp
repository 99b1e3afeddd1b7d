// Exporting the beginning of a document into shared memory, for the assistant to read.

#include "shell/tyxsubpage.h"

#include "os/filemapping.h"
#include "shell/documentview.h"
#include "shell/tyxpage.h"
#include "widgets/jsonhelper.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QtEndian>

#include <map>

namespace {

// Applies only when the rules give neither "partChars" nor "maxCharCount" as a number.
constexpr int kDefaultCharLimit = 2000;

/// As much of the text as the rules ask for. The lines are a workbook's rows.
QString excerpt(QString text, const QJsonObject &rules)
{
    // Rows count from 0 and both ends are included: rowFrom 1 and rowTo 2 turn "a\nb\nc\nd" into
    // "b\nc". Without rowTo the default -1 makes section() run to the last line.
    if (const QJsonValue range = rules["workbook_range"]; range.isObject())
        text = text.section('\n', range["rowFrom"].toInt(), range["rowTo"].toInt(-1));
    // "partChars" wins over "maxCharCount": with 100 and 500 the excerpt has at most 100
    // characters. Trimming comes first, so that blank lines at the top do not use up the limit.
    return text.trimmed().left(rules["partChars"].toInt(rules["maxCharCount"].toInt(kDefaultCharLimit)));
}

/// A block that holds the size of `content` in four bytes, and then `content`.
std::unique_ptr<os::FileMapping> share(const QString &key, const QByteArray &content)
{
    constexpr int kHeaderSize = sizeof(quint32);
    auto block = os::FileMapping::create(key, kHeaderSize + content.size(), os::Access::ReadWrite);
    // Null when either the block or its view could not be made; the caller gets a null block for
    // both.
    const auto view = block ? block->map(os::Access::ReadWrite, 0, kHeaderSize + content.size()) : nullptr;
    if (!view)
        return nullptr;
    // The byte order is fixed, whatever the machine's own is. The number leaves out the header
    // itself: 10 bytes of content make a block of 14 that starts with the number 10.
    qToLittleEndian<quint32>(content.size(), view->data());
    std::ranges::copy(content, view->data() + kHeaderSize);
    return block;
}

QJsonObject failure(const QString &code, const QString &message)
{
    return {{"error_code", code}, {"error_message", message}};
}

/// One document's exports. From its first one on, it also tells when they have become out of date.
class ContentExporter : public QObject
{
    Q_OBJECT

public:
    // As a child of the document it is deleted along with it, so m_document stays valid for as
    // long as the exporter lives.
    explicit ContentExporter(KZephTyxSubPage *document)
        : QObject(document)
        , m_document(document)
    {
        connect(document->view(), &KZephDocumentView::edited, this, &ContentExporter::announceChange);
        connect(document, &KZephTyxSubPage::openFilesFinished, this, &ContentExporter::announceChange);
    }

    void start(const QString &taskId, const QJsonObject &rules)
    {
        // The empty entry marks the task as wanted. Releasing the task before the timer fires
        // removes the entry, and the export is then skipped.
        m_blocks.try_emplace(taskId);
        // Deferred to the event loop, so the caller gets its return value before the answer is
        // signalled. With `this` as context, nothing runs once the exporter is gone.
        QTimer::singleShot(0, this, [this, taskId, rules] {
            if (!m_blocks.contains(taskId))
                return;
            // Failures go out by the same signal as results, and the task's id is what ties either
            // to its request.
            QJsonObject answer = run(taskId, rules);
            answer["task_id"] = taskId;
            emit m_document->tyxPage()->sigNotifyGetDcxResult(answer);
        });
    }

    /// Drops the export, whether it has been made or not.
    void release(const QString &taskId) { m_blocks.erase(taskId); }

private:
    QJsonObject run(const QString &taskId, const QJsonObject &rules)
    {
        const QPlainTextEdit *editor = m_document->view()->editor();
        // Asks about the editor itself, not whether it can be seen, so a page hidden behind
        // another one does not count as unsupported.
        if (editor->isHidden())
            return failure("unsupported", "the document is not plain text");

        const QString key = "dcx_" + taskId;
        QByteArray content;
        // An empty excerpt makes no block. The answer still names the key, but with a size of 0.
        if (const QString text = excerpt(editor->toPlainText(), rules); !text.isEmpty()) {
            content = JsonHelper::convertQJsonToString({{"text", text}}).toUtf8();
            // The map owns the block until the task is released. After a failure the null entry
            // stays, just as it was before the export.
            m_blocks[taskId] = share(key, content);
            if (!m_blocks[taskId])
                return failure("no_memory", "the shared memory could not be made");
        }

        const QString path = m_document->getDocPath();
        const QJsonObject info{{"file_path", path.isEmpty() ? m_document->windowTitle() : path},
                               {"is_ole_doc", false},
                               {"component", KZephPage::pageTypeToAppName(m_document->widgetType())}};
        // The size counts the UTF-8 bytes of the JSON text, without the four bytes of the header
        // in front of it.
        return {
            {"data",
             QJsonObject{{"shared_memory_key", key}, {"shared_memory_size", content.size()}, {"basic_info", info}}}};
    }

    void announceChange()
    {
        emit m_document->tyxPage()->sigNotifyDocumentModified({{"subwindow_id", QString::number(m_document->getID())}});
    }

    KZephTyxSubPage *const m_document;
    std::map<QString, std::unique_ptr<os::FileMapping>> m_blocks; ///< by task; null until the export has been made
};

} // namespace

// True means that the request was taken on, not that the export worked: that is told later by the
// signal. A missing task id or an unknown event gives false.
bool KZephTyxSubPage::sendGetDcxMessage(const QString &message)
{
    const QJsonObject request = JsonHelper::convertStringToQJson(message);
    const QString taskId = request["task_id"].toString();
    const QString event = request["event_name"].toString();
    if (getID() == 0 || taskId.isEmpty())
        return false;

    // Looked up by type among the children, so a document keeps one exporter, and with it one map
    // of blocks, across its requests.
    auto *exporter = findChild<ContentExporter *>();
    if (!exporter)
        exporter = new ContentExporter(this);

    // Stopping an export and detaching from a finished one come to the same: the task's entry is
    // erased, and a block in it goes too. An id that is not in the map does no harm.
    if (event == "get_dcx_data")
        exporter->start(taskId, request["rules"].toObject());
    else if (event == "stop_get_dcx_data" || event == "detach_shared_memory")
        exporter->release(taskId);
    else
        return false;
    return true;
}

#include "tyxsubpage_export.moc"
