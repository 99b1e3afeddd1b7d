#include "tabpane/filepane.h"

#include "controls/documentrules.h"
#include "controls/easyflatbutton.h"
#include "controls/helper.h"
#include "core/featureswitches.h"
#include "core/requests.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/confighelper.h"
#include "shell/mainwindow.h"
#include "shell/tyxsubpage.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QUrl>

namespace knubodlg {

void KZephTabFilePane::initHistoryVersionRow()
{
    m_recentlySavedRow = new QWidget(this);
    m_recentlySavedRow->hide();
    m_savedTitle = m_style.makeTitle(tr("Recently saved"), m_recentlySavedRow);
    QBoxLayout *line = makeTimeAndSize(m_savedTime, m_savedSize, m_recentlySavedRow);
    m_historyLink = makeViewAllLink(m_recentlySavedRow);
    line->addWidget(m_historyLink);

    QBoxLayout *column = FilePaneStyle::makeBox(Qt::Vertical, m_recentlySavedRow, {0, 4, 0, 0});
    column->addWidget(m_savedTitle);
    column->addSpacing(KLiteStyle::px(2));
    column->addLayout(line);
    if (KNuboDlgHelper::isVipPrivilegeInHistoryVersion()) {
        m_historyActions = createHistoryOperateWidget(m_recentlySavedRow);
        line->addWidget(m_historyActions);
        m_viewAllRow = createViewAllVersionsWidget(m_recentlySavedRow);
        column->addWidget(m_viewAllRow);
    }
}

QBoxLayout *KZephTabFilePane::makeTimeAndSize(KLiteLabel *&time, KLiteLabel *&size, QWidget *row)
{
    time = m_style.makeValue(row);
    size = m_style.makeValue(row);
    size->setTextAutoElide(!panesettings::isSizedToContent());

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal);
    line->addWidget(time);
    line->addSpacing(KLiteStyle::px(10));
    line->addWidget(m_style.makeSeparator(Qt::Vertical, row));
    line->addSpacing(KLiteStyle::px(10));
    line->addWidget(size, 1);
    line->addSpacing(KLiteStyle::px(6));
    return line;
}

KLiteClickableLabel *KZephTabFilePane::makeViewAllLink(QWidget *parent, const FilePaneStyle::LinkColors &colors)
{
    KLiteClickableLabel *link = m_style.makeLink(tr("View all versions"), parent, colors);
    connect(link, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onViewAllVersionsClicked);
    return link;
}

QWidget *KZephTabFilePane::createHistoryOperateWidget(QWidget *parent)
{
    auto *pair = new QWidget(parent);
    KLiteClickableLabel *saveAs = m_style.makeLink(tr("Save as"), pair);
    connect(saveAs, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onSaveAsHistoryVersionClicked);
    KLiteClickableLabel *restore = m_style.makeLink(tr("Restore"), pair);
    connect(restore, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onRestoreHistoryVersionClicked);

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal, pair);
    line->addWidget(saveAs);
    line->addSpacing(KLiteStyle::px(16));
    line->addWidget(restore);
    return pair;
}

QWidget *KZephTabFilePane::createViewAllVersionsWidget(QWidget *parent)
{
    auto *row = new QWidget(parent);
    KLiteClickableLabel *link = makeViewAllLink(row, {"viewall_normal", "viewall_hover", "viewall_down"});
    link->setUnderlineMode(KLiteClickableLabel::UnderlineMode::OnHover);

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal, row, {0, 12, 0, 0});
    line->addWidget(link);
    line->addStretch();
    return row;
}

void KZephTabFilePane::initUploadTipWidget()
{
    if (!nxl::kcmc::enable("CloudDocs"))
        return;
    m_uploadTipRow = new QWidget(this);
    m_uploadTipRow->hide();
    FilePaneStyle::makeBox(Qt::Vertical, m_uploadTipRow, {0, 4, 0, 0});
    loadKnowCloudLink();
}

/// The tip is for documents that are not in the cloud yet, so it is made when one of them first shows it.
void KZephTabFilePane::makeUploadTip()
{
    m_uploadTip = m_style.makeValue(m_uploadTipRow);
    m_uploadTip->setTextFormat(Qt::RichText);
    m_uploadTip->setWordWrap(true);
    m_uploadTip->setMinimumHeight(KLiteStyle::px(2 * FilePaneStyle::kLineHeight));
    m_uploadTip->setContextMenuPolicy(Qt::NoContextMenu);
    FilePaneStyle::takeRemainingWidth(m_uploadTip);
    connect(m_uploadTip, &QLabel::linkActivated, this, &KZephTabFilePane::onLinkActivated);
    m_style.followSkin([this] { updateUploadTipText(); });

    m_uploadButton = m_style.makeButton(tr("Upload now"), kUploadButtonWidth, m_uploadTipRow);
    connect(m_uploadButton, &QAbstractButton::clicked, this, &KZephTabFilePane::onUploadNowClicked);

    auto *column = static_cast<QBoxLayout *>(m_uploadTipRow->layout());
    column->addWidget(m_style.makeSeparator(Qt::Horizontal, m_uploadTipRow));
    column->addSpacing(KLiteStyle::px(12));
    column->addWidget(m_uploadTip);
    column->addSpacing(KLiteStyle::px(16));
    column->addWidget(m_uploadButton, 0, Qt::AlignRight);
}

void KZephTabFilePane::loadKnowCloudLink()
{
    const KxConfigHelper *config = KxConfigHelper::instance();
    if (!m_knowCloudLink && config->isEnable() && config->queryConfigInfo(m_knowCloudLink, "KnowCloudSvr"))
        updateUploadTipText();
}

QString KZephTabFilePane::knowCloudLinkText() const
{
    if (!m_knowCloudLink || !m_knowCloudLink->isValid())
        return {};
    return QStringLiteral("  <a href= \"underline\" style=\" color:%1;\">%2</a>")
        .arg(m_style.color("link_text_normal").name(), m_knowCloudLink->text().toHtmlEscaped());
}

void KZephTabFilePane::updateUploadTipText()
{
    if (m_uploadTip) {
        m_uploadTip->setText(
            tr("After uploading the file to TYX cloud space, you can turn on historical version logging.")
            + knowCloudLinkText());
    }
}

void KZephTabFilePane::onLinkActivated()
{
    if (!m_knowCloudLink || !m_knowCloudLink->isValid() || QUrl(m_knowCloudLink->url()).host().isEmpty())
        return;
    if (const KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this, true)) {
        window->centralArea()->addBrowserPage(m_knowCloudLink->url(), KZephCentralArea::InForeground,
                                              KZephPluginWidget::Browser);
    }
    reportLearningTip("click");
    hideOwnerPane();
}

void KZephTabFilePane::onUploadNowClicked()
{
    _activateTab();
    hideOwnerPane();
    KZephTyxSubPage *document = documentPage();
    // The reports come first: both calls can run a dialog, after which the pane may be gone.
    if (m_state.location == FileSrcType::Unsaved) {
        dataReport("filetagattribute_save_click");
        if (document)
            document->docSave();
    } else if (document) {
        dataReport("filetagattribute_upload_click");
        uploadLocalFile(*document, "local_upload", m_document.filePath());
    }
}

void KZephTabFilePane::uploadLocalFile(KZephTyxSubPage &page, const QString &type, const QString &path)
{
    page.knubodlgCall("uploadLocalFile", {{"type", type}, {"filePath", path}});
}

bool KZephTabFilePane::isHistoryVersion() const
{
    return isItemOfPage() && !m_document.item.historyId().isEmpty();
}

void KZephTabFilePane::getHistoryVersionsInfo()
{
    const CloudItemData &item = m_document.item;
    if (item.fileId().isEmpty() || item.groupId().isEmpty() || item.historyId().isEmpty())
        return;
    const StringMap arguments{{"userId", helper::currentUserId()},
                              {"fileId", item.fileId()},
                              {"groupId", item.groupId()},
                              {"count", "0"},
                              {"specificHistoryId", item.historyId()}};
    expectReply(request::call("getHistoryVersionsInfo", arguments, this, "onGetDocHistoryVersionsStatus"), m_document);
}

void KZephTabFilePane::onGetDocHistoryVersionsStatus(bool ok, const QString &callId, const NuboIpcResult &result)
{
    const auto document = takeDocument(callId);
    if (!document || !isShown(*document) || !reply::succeeded(ok, result) || !reply::has(result, "historyId")
        || reply::text(result, "historyId") != m_document.item.historyId())
        return;

    const auto ifPresent = [&result](const char *key, const auto &use) {
        if (reply::has(result, key))
            use(reply::text(result, key));
    };
    ifPresent("specificHistoryModifyTime", [this](const QString &seconds) {
        m_history.timeText = QDateTime::fromSecsSinceEpoch(seconds.toLongLong()).toString(kTimeFormat);
        m_savedTime->setText(helper::cutCurrentYear(m_history.timeText));
    });
    ifPresent("specificHistoryFileSize",
              [this](const QString &bytes) { m_savedSize->setText(formatFileSize(bytes.toLongLong())); });
    ifPresent("modifierName", [this](const QString &name) { m_history.modifier = name; });
    ifPresent("specificHistoryCanSaveOrRestore",
              [this](const QString &can) { m_history.canSaveOrRestore = QVariant(can).toBool(); });
    ifPresent("specificHistoryLimitFreeConfig",
              [this](const QString &config) { m_history.limitFreeConfig = config.toInt(); });
}

void KZephTabFilePane::onRestoreHistoryVersionClicked()
{
    if (!cloudProxy())
        return;
    const CloudItemData &item = m_document.item;
    if (m_history.canSaveOrRestore) {
        request::call("showRestoreHistoryVersionDlg", {{"fileId", item.fileId()},
                                                       {"groupId", item.groupId()},
                                                       {"fileName", QFileInfo(item.filePath()).fileName()},
                                                       {"userName", m_history.modifier},
                                                       {"historyId", item.historyId()},
                                                       {"modifyTime", m_history.timeText}});
    } else {
        showHistoryGuide("1", "label_recover");
    }
    reportHistoryClick("recover");
}

void KZephTabFilePane::onSaveAsHistoryVersionClicked()
{
    if (!cloudProxy())
        return;
    reportHistoryClick("save");
    if (!m_history.canSaveOrRestore)
        showHistoryGuide("0", "label_saveas");
    else if (KZephTyxSubPage *document = documentPage())
        document->docSave();
}

void KZephTabFilePane::showHistoryGuide(const QString &type, const QString &entrance)
{
    request::call("showHistoryVersionGuideDlg", {{"fileId", m_document.item.fileId()},
                                                 {"groupId", m_document.item.groupId()},
                                                 {"type", type},
                                                 {"entrance", entrance},
                                                 {"limitFreeConfig", QString::number(m_history.limitFreeConfig)}});
}

void KZephTabFilePane::onViewAllVersionsClicked()
{
    _activateTab();
    hideOwnerPane();
    reportHistoryClick("viewall");
    if (isOwnedByOtherAccount()) {
        sendOwnerToAccountService();
    } else if (zullite::isSupported(zullite::CollaborationService)) {
        showWebDialog("history_version");
    } else {
        tyx::nubo::CheckCurrentOnSecretFolderArg argument;
        argument.groupId = m_document.item.groupId().toStdString();
        expectReply(request::send("checkCurrentOnSecretFolder", argument, this, "onCheckCurrentOnSecretFolder"),
                    m_document);
    }
}

void KZephTabFilePane::onCheckCurrentOnSecretFolder(bool ok, const QString &callId,
                                                    const CheckCurrentOnSecretFolderResult &result)
{
    const auto document = takeDocument(callId);
    if (!document)
        return;
    // This one reply says "yes" with a state other than 0.
    if (ok && result.state != 0 && result.onSecretFolder)
        expectReply(request::call("getSecretFolderLockInfo", {}, this, "onGetSecretFolderLockInfo"), *document);
    else
        showHistoryVersion(*document);
}

void KZephTabFilePane::onGetSecretFolderLockInfo(bool ok, const QString &callId, const NuboIpcResult &result)
{
    const auto document = takeDocument(callId);
    if (!document || !reply::succeeded(ok, result))
        return;
    if (result.resultString == "locked")
        askToUnlockSecretFolder();
    else
        showHistoryVersion(*document);
}

void KZephTabFilePane::showHistoryVersion(const Document &document)
{
    if (document.isLocal) {
        if (document.page)
            uploadLocalFile(*document.page, "history", document.localPath);
    } else if (KZephCloudSvrProxy *proxy = cloudProxy()) {
        QString folder;
        QString name;
        helper::splitDisplayPath(document.item.virtualPath(), document.pagePath(), folder, name);
        proxy->showHistoryVersion(document.item.fileId(), document.item.groupId(), name, "cloud_file_doclabel_version",
                                  0, {});
    }
}

} // namespace knubodlg
