#include "cooperation/noticewidget.h"

#include "config/log.h"
#include "config/telemetry.h"
#include "controls/panelook.h"
#include "core/helper.h"
#include "runtime/i18n.h"
#include "runtime/settings.h"
#include "widgets/litebutton.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTimer>

using coediting::NoticeState;
using namespace KDrawHelper;

namespace {

constexpr char kClassName[] = "KZephCooperationNoticeWidget";
constexpr char kJoinStyle[] = "KZephCooperationJoinButton";
constexpr char kReadOnlyStyle[] = "KZephCooperationReadOnlyButton";
constexpr LogModule kLog{kClassName};

constexpr QSize kNoticeSize(460, 248);
constexpr QSize kButtonSize(80, 30);
constexpr int kHintHeight = 16;
constexpr int kRadius = 12;
constexpr int kRetryDelayMs = 100;

class KZephCooperationTextButton : public KLiteButton
{
public:
    explicit KZephCooperationTextButton(QWidget *parent)
        : KLiteButton(parent, SizeType::Custom)
    {
        setCursor(Qt::PointingHandCursor);
        applyThemeClass("KZephCooperationTextButton");
    }
};

class KZephCooperationJoinButton : public KZephCooperationTextButton
{
public:
    explicit KZephCooperationJoinButton(QWidget *parent)
        : KZephCooperationTextButton(parent)
    {
        applyThemeClass(kJoinStyle);
    }
};

class KZephCooperationReadOnlyButton : public KZephCooperationTextButton
{
public:
    explicit KZephCooperationReadOnlyButton(QWidget *parent)
        : KZephCooperationTextButton(parent)
    {
        applyThemeClass(kReadOnlyStyle);
    }
};

class KZephCooperationEditButton : public KZephCooperationReadOnlyButton
{
public:
    explicit KZephCooperationEditButton(QWidget *parent)
        : KZephCooperationReadOnlyButton(parent)
    {
        applyThemeClass("KZephCooperationEditButton");
    }
};

QString currentUserId()
{
    QString userId = coediting::collaboratingUserId();
    if (userId.isEmpty())
        userId = nxl::KTYXCloudSettings().value("userinfo/userid").toString();
    if (userId.isEmpty())
        kLog.info("setCooperativeUserInfos, current userid was empty");
    return userId;
}

void styleLabel(QLabel *label, const char *property)
{
    QFont font = getFontFromTheme(kClassName, property, label->parentWidget()->font());
    font.setBold(false);
    label->setFont(font);
    KNuboDlgHelper::setPaletteColor(label, QPalette::WindowText, getColorFromTheme(kClassName, property));
}

} // namespace

KZephCooperationNoticeWidget::KZephCooperationNoticeWidget(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new QLabel(this))
    , m_infoCard(new KZephCooperationInfoWidget(this))
    , m_hintTopLabel(new QLabel(this))
    , m_hintBottomLabel(new QLabel(this))
    , m_joinButton(new KZephCooperationJoinButton(this))
    , m_readOnlyButton(new KZephCooperationReadOnlyButton(this))
    , m_editButton(new KZephCooperationEditButton(this))
    , m_logic(new KZephCooperationLogic(this))
{
    initUi();
    initLogic();
}

void KZephCooperationNoticeWidget::initUi()
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_titleLabel->setFixedHeight(KLiteStyle::px(24));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(24, 22, 24, 22));
    layout->addWidget(m_titleLabel);
    layout->addSpacing(KLiteStyle::px(12));
    layout->addWidget(m_infoCard);
    layout->addSpacing(KLiteStyle::px(24));
    layout->addWidget(m_hintTopLabel);
    layout->addSpacing(KLiteStyle::px(4));
    layout->addWidget(m_hintBottomLabel);
    layout->addSpacing(KLiteStyle::px(22));
    layout->addLayout(createButtonRow());
    onSkinChanged();
}

QLayout *KZephCooperationNoticeWidget::createButtonRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins({});
    row->setSpacing(KLiteStyle::px(10));
    row->addStretch();

    using Self = KZephCooperationNoticeWidget;
    const auto add = [this, row](KLiteButton *button, const QString &text, void (Self::*onClicked)()) {
        button->setText(text);
        button->setFixedSize(KLiteStyle::dpiScaledSize(kButtonSize));
        if (nxl::i18n::internationalUi(true) || button->sizeHint().width() > button->width())
            button->setFixedWidth(button->sizeHint().width());
        connect(button, &QAbstractButton::clicked, this, onClicked);
        row->addWidget(button);
    };
    add(m_joinButton, tr("join cooperation"), &Self::onJoinDocCooperation);
    add(m_readOnlyButton, tr("open read only"), &Self::onOpenDocReadOnly);
    add(m_editButton, tr("edit on this computer"), &Self::onOpenDocDirect);
    return row;
}

void KZephCooperationNoticeWidget::initLogic()
{
    qRegisterMetaType<KCloudMemberItemInfoList>("KCloudMemberItemInfoList");
    qRegisterMetaType<KCloudThumbnailInfoList>("KCloudThumbnailInfoList");
    qRegisterMetaType<KUserAvatarInfoList>("KUserAvatarInfoList");

    using Self = KZephCooperationNoticeWidget;
    connect(m_logic, &KZephCooperationLogic::getUserInfoFinished, this, &Self::onGetUserInfoFinished);
    connect(m_logic, &KZephCooperationLogic::getThumbnailInfoFinished, this, &Self::onGetThumbnailInfoFinished);
    knubodlg::connectSkinChanged(this, &Self::onSkinChanged);
}

void KZephCooperationNoticeWidget::onSkinChanged()
{
    styleLabel(m_titleLabel, Prop_Title);
    styleLabel(m_hintTopLabel, "hintTop");
    styleLabel(m_hintBottomLabel, "hintBottom");
    fitHints();
}

/// A hint that is too long for one line wraps, and the notice grows by as much.
void KZephCooperationNoticeWidget::fitHints()
{
    QSize size = KLiteStyle::dpiScaledSize(kNoticeSize);
    const int oneLine = KLiteStyle::px(kHintHeight);
    for (QLabel *hint : {m_hintTopLabel, m_hintBottomLabel}) {
        const QFontMetrics metrics = hint->fontMetrics();
        const int needed =
            metrics.boundingRect({0, 0, m_infoCard->width(), 0}, Qt::TextWordWrap, hint->text()).height();
        const bool wraps = needed > metrics.height() * 3 / 2;
        hint->setWordWrap(wraps);
        hint->setFixedHeight(wraps ? needed : oneLine);
        size.rheight() += hint->height() - oneLine;
    }
    setFixedSize(size);
}

void KZephCooperationNoticeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(getColorFromTheme(kClassName, Prop_Background, QColor("#D4D4D4")));
    painter.drawRoundedRect(rect(), KLiteStyle::px(4), KLiteStyle::px(4));
    painter.setBrush(getColorFromTheme(kClassName, Prop_Background, QColor("#F5F5F5")));
    painter.drawRoundedRect(rect().marginsRemoved(KLiteStyle::dpiScaledMargins(1, 1, 1, 1)),
                            KLiteStyle::px(getHintFromTheme(kClassName, Prop_BorderRadius, kRadius)),
                            KLiteStyle::px(kRadius));
}

void KZephCooperationNoticeWidget::setFilePath(const QString &filePath)
{
    const QFileInfo file(filePath);
    m_infoCard->setDocument(file.fileName(), loadIcon(file));
}

void KZephCooperationNoticeWidget::setCooperativeUserInfos(const coediting::CoEditors &users)
{
    const QString userId = currentUserId();
    m_state = coediting::noticeStateFor(users, coediting::Client::here(userId)).value_or(m_state);
    m_avatars = transToAvatarInfos(users);
    showState();

    QStringList userIds;
    for (const KUserAvatarInfo &user : std::as_const(m_avatars))
        userIds.append(user.userId);
    if (!userIds.isEmpty()) {
        m_logic->setUserId(userId);
        m_logic->requestUserInfos(userIds);
    }
    report("show", {});
}

KUserAvatarInfoList KZephCooperationNoticeWidget::transToAvatarInfos(const coediting::CoEditors &users)
{
    KUserAvatarInfoList avatars;
    for (const coediting::CoEditor &user : users) {
        const QString userId = QString::fromStdString(user.userId);
        const bool listed = std::ranges::count(avatars, userId, &KUserAvatarInfo::userId) > 0;
        if (!userId.isEmpty() && coediting::isEditing(user) && !listed)
            avatars.append({.userId = userId, .deviceName = coediting::fromBase64(user.accountDeviceName)});
    }
    return avatars;
}

void KZephCooperationNoticeWidget::showState()
{
    m_infoCard->setState(m_state);
    m_infoCard->updateAvatars(m_avatars);

    switch (m_state) {
    case NoticeState::MultiPerson:
        m_titleLabel->setText(tr("Documents are in the \"multi-person editing\" state"));
        m_hintTopLabel->setText(tr("1.If you want them to edit the document together, select \"Join Collaboration.\""));
        m_hintBottomLabel->setText(tr("2.If you are only viewing documents and do not participate in editing "
                                      "documents, please select \"read-only open\""));
        break;
    case NoticeState::SelfOnOtherDevice:
        m_titleLabel->setText(tr("Documents have been opened at other terminals"));
        m_hintTopLabel->setText(tr("1.To view only documents, select \"Read Only Open.\""));
        m_hintBottomLabel->setText(tr("2.If you need to edit the document, select \"Start Editing.\""));
        break;
    case NoticeState::OtherUser:
        m_titleLabel->setText(tr("Others are editing the document."));
        m_hintTopLabel->setText(tr("To prevent edits from overwriting each other, you can only open the document "
                                   "\"read-only\" for the time being."));
        m_hintBottomLabel->clear();
        break;
    }
    fitHints();

    // The first button is the highlighted one.
    const bool canJoin = m_state == NoticeState::MultiPerson;
    m_joinButton->setVisible(canJoin);
    m_readOnlyButton->applyThemeClass(canJoin ? kReadOnlyStyle : kJoinStyle);
    m_editButton->setVisible(m_state == NoticeState::SelfOnOtherDevice);
}

void KZephCooperationNoticeWidget::report(const QString &field, const QString &value) const
{
    static constexpr const char *kSuffixes[] = {"_cooperation", "_editbymyself", "_editbyother"};
    postGeneralEvent(QString("cloud_clientfunctions_openfiletip") + kSuffixes[int(m_state)], {{field, value}});
}

void KZephCooperationNoticeWidget::onJoinDocCooperation()
{
    report("click", "join");
    emit joinDocCooperation();
}

void KZephCooperationNoticeWidget::onOpenDocDirect()
{
    report("click", "edit");
    emit openDocDirect(m_docId, m_fileId);
}

void KZephCooperationNoticeWidget::onOpenDocReadOnly()
{
    report("click", "read");
    emit openDocReadOnly(m_docId, m_fileId);
}

void KZephCooperationNoticeWidget::onGetUserInfoFinished(const KCloudMemberItemInfoList &members)
{
    if (m_avatars.isEmpty())
        return;
    AvatarRequests requests;
    for (const KCloudMemberItemInfo &member : members) {
        if (member.userId.isEmpty() || member.name.isEmpty() || member.avatarUrl.isEmpty())
            continue;
        requests.append({member.userId, member.avatarUrl});
        for (KUserAvatarInfo &user : m_avatars) {
            if (user.userId == member.userId)
                user.name = member.name;
        }
    }
    m_infoCard->updateAvatars(m_avatars);
    if (requests.isEmpty())
        return;
    m_lastRequest = requests;
    m_logic->requestThumbnails(requests);
}

void KZephCooperationNoticeWidget::onGetThumbnailInfoFinished(const KCloudThumbnailInfoList &thumbnails)
{
    if (thumbnails.isEmpty() || thumbnails.size() < m_avatars.size())
        return retryThumbnails(m_lastRequest);

    AvatarRequests unreadable;
    for (const KCloudThumbnailInfo &thumbnail : thumbnails) {
        const auto user = std::ranges::find(m_avatars, thumbnail.userId, &KUserAvatarInfo::userId);
        if (user == m_avatars.end())
            continue;
        if (const QPixmap picture(thumbnail.thumbnailPath); picture.isNull())
            unreadable.append({thumbnail.userId, thumbnail.avatarUrl});
        else
            user->avatar = picture;
    }
    m_infoCard->updateAvatars(m_avatars);
    retryThumbnails(unreadable);
}

void KZephCooperationNoticeWidget::retryThumbnails(const AvatarRequests &requests)
{
    if (requests.isEmpty() || m_retriesLeft == 0)
        return;
    m_pendingRetry = requests;
    --m_retriesLeft;
    QTimer::singleShot(kRetryDelayMs, this, &KZephCooperationNoticeWidget::onDelayRetryThumbnails);
}

void KZephCooperationNoticeWidget::onDelayRetryThumbnails()
{
    m_logic->requestThumbnails(m_pendingRetry);
}
