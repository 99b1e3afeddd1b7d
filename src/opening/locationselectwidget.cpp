#include "opening/locationselectwidget.h"

#include "config/log.h"
#include "config/telemetry.h"
#include "controls/panelook.h"
#include "core/helper.h"
#include "core/requests.h"
#include "messages/ipc.h"
#include "modalwindow/windowmodal.h"

#include "shell/application.h"
#include "widgets/drawhelper.h"
#include "widgets/jsonhelper.h"
#include "widgets/litecontentdlg.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace {

constexpr LogModule kLog{"KLocationSelectWidget"};
constexpr char kNotChosen[] = "0";

} // namespace

KLocationSelectLabel::KLocationSelectLabel(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);

    auto *textLabel = new KLiteLabel(tr("Select Location"), this);
    textLabel->setThemeClassName(staticMetaObject.className());
    auto *iconLabel = new KLiteLabel(this);
    iconLabel->setPixmap(KDrawHelper::loadPixmap("location_select", 16, 16));

    auto *layout = new QHBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(textLabel);
    layout->addWidget(iconLabel);
}

void KLocationSelectLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit labelClicked();
}

KLocationSelectWidget::KLocationSelectWidget(KLiteContentDlg *hostDialog, const QString &relayStatus)
    : m_hostDialog(hostDialog)
    , m_targetGroupId(kNotChosen)
    , m_targetParentId(kNotChosen)
    , m_relayStatus(relayStatus)
{
    getFileCacheMetaDataInfo();
    initUi();
}

KLocationSelectWidget::~KLocationSelectWidget() = default;

QString KLocationSelectWidget::getTargetGroupId() const
{
    return m_targetGroupId == kNotChosen ? m_currentGroupId : m_targetGroupId;
}

QString KLocationSelectWidget::getTargetParentId() const
{
    return m_targetParentId;
}

void KLocationSelectWidget::initUi()
{
    const QString themeClass = staticMetaObject.className();
    const auto applyBackground = [this, themeClass] {
        const QColor background = KDrawHelper::getColorFromTheme(themeClass, KDrawHelper::Prop_Background, "#F5F7F9");
        KNuboDlgHelper::setPaletteColor(this, QPalette::Window, background);
    };
    applyBackground();
    knubodlg::connectSkinChanged(this, applyBackground);
    setAutoFillBackground(true);
    setFixedHeight(KLiteStyle::px(50));

    m_locationLabel = new KLiteLabel(this);
    m_locationLabel->setThemeClassName(themeClass);
    m_locationLabel->setTextFormat(Qt::PlainText);
    _showLocation({});

    m_selectLabel = new KLocationSelectLabel(this);
    connect(m_selectLabel, &KLocationSelectLabel::labelClicked, this, &KLocationSelectWidget::onLabelSelectClicked);

    auto *layout = new QHBoxLayout(this);
    QMargins margins = layout->contentsMargins();
    margins.setLeft(KLiteStyle::px(14));
    margins.setRight(KLiteStyle::px(14));
    layout->setContentsMargins(margins);
    layout->addWidget(m_locationLabel);
    layout->addStretch();
    layout->addWidget(m_selectLabel);
}

void KLocationSelectWidget::_showLocation(const QString &location)
{
    m_locationLabel->setText(tr("Location: %1").arg(location));
}

void KLocationSelectWidget::getFileCacheMetaDataInfo()
{
    if (!cloudProxy()) {
        kLog.info("zephApp is null ");
        return;
    }
    request::call("getFileCacheMetaDataInfo", {}, this, "onGetFileCacheMetaDataInfoFinish");
}

void KLocationSelectWidget::onGetFileCacheMetaDataInfoFinish(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!reply::succeeded(ok, result)) {
        kLog.info("onGetFileCacheMetaDataInfoFinish failed, bOk:%1, result.state:%2", ok, result.state);
        return;
    }
    if (!reply::has(result, "groupId")) {
        kLog.info("onGetFileCacheMetaDataInfoFinish no groupId");
        return;
    }

    m_currentGroupId = reply::text(result, "groupId");
    // A late answer must not name the default folder while another one is chosen.
    if (m_targetGroupId == kNotChosen && m_targetParentId == kNotChosen)
        _showLocation(tr("My Cloud Doc"));

    if (m_hostDialog) {
        for (const auto button :
             {KLiteContentDlg::AcceptButton, KLiteContentDlg::MiddleButton, KLiteContentDlg::RejectButton})
            m_hostDialog->setButtonEnable(button, true);
    }
}

void KLocationSelectWidget::onLabelSelectClicked()
{
    const KZephApplication *application = KZephApplication::instance();
    if (!application) {
        kLog.info("zephApp is null ");
        return;
    }
    if (application->getDcInfo())
        _reportClick();
    else
        kLog.info("zephApp->getDcInfo() is null ");
    if (!cloudProxy()) {
        kLog.info("zephApp->cloudSvrProxy() is null ");
        return;
    }

    QString serverName;
    KWindowModal::instance()->createModalServer(this, &serverName, this, "onModalSelectFolderFinished",
                                                KWindowModal::kConnectTimeoutMsec, true, true);
    request::call("showLocationSelectDlg", {{"modalConnectName", serverName}});
}

void KLocationSelectWidget::_reportClick() const
{
    const EventFields fields{{"button", "path"}};
    if (m_relayStatus == relaystatus::kLocalSaved)
        postGeneralEvent("heels_label_uploadreminderclick", fields);
    else if (m_relayStatus == relaystatus::kLocalUnsaved)
        postGeneralEvent("heels_label_saveupreminderclick", fields);
}

void KLocationSelectWidget::onModalSelectFolderFinished(const QString &resultStr)
{
    if (resultStr.isEmpty()) {
        kLog.info("onModalSelectFolderFinished failed");
        return;
    }
    kLog.info("onModalSelectFolderFinished succeed, resultStr:%1", resultStr);

    const QJsonObject choice = JsonHelper::convertStringToQJson(resultStr);
    m_targetGroupId = choice["targetGroupId"].toString();
    m_targetParentId = choice["targetParentId"].toString();

    QString path = choice["rootPath"].toString();
    if (const QString rest = choice["restPath"].toString(); !rest.isEmpty())
        path += '\\' + rest;
    _showLocation(m_locationLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, m_locationLabel->width()));
}
