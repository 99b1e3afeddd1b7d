#include "controls/toast.h"

#include "widgets/litestyle.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kFadeMsec = 1000;
constexpr int kBorderRadius = 6;
constexpr int kAnchorOffsetY = 120;

KLiteToastWidget::MessageType messageTypeOf(KNuboDlgToast::Type type)
{
    using MessageType = KLiteToastWidget::MessageType;
    switch (type) {
    case KNuboDlgToast::Type::Other:
        return MessageType::Information;
    case KNuboDlgToast::Type::Success:
        return MessageType::Success;
    case KNuboDlgToast::Type::Error:
        return MessageType::Error;
    case KNuboDlgToast::Type::Wait:
        return MessageType::Waiting;
    }
    return MessageType::None;
}

} // namespace

KNuboDlgToast::KNuboDlgToast(QWidget *parent, const QString &text, Type type, Qt::WindowFlags flags)
    : KLiteToastWidget(parent, flags)
    , m_text(text)
    , m_type(type)
    , m_anchorOffset(KLiteStyle::dpiScaledPoint(0, kAnchorOffsetY))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setDuration(2 * kFadeMsec);
}

void KNuboDlgToast::setDuration(int msec)
{
    if (msec < 0)
        return;
    const int fade = msec > kFadeMsec ? kFadeMsec : msec / 2;
    setShowUpDuration(fade);
    setShowStayDuration(msec > kFadeMsec ? msec - kFadeMsec : fade);
    setShowOffDuration(fade);
}

void KNuboDlgToast::init()
{
    activateWindow();
    setDefaultText(m_text);
    setMessageType(messageTypeOf(m_type));
    if (m_kind == Kind::Link) {
        setOperationButtonType(OperationButtonType::Link);
        setOperationButtonText(m_linkText);
        connect(this, &KLiteToastWidget::operationButtonClicked, this, &KNuboDlgToast::onExtTextClick);
    }
    KLiteToastWidget::init();
}

void KNuboDlgToast::prepareContentAnchor()
{
    presetShowAnchor(relatedWindowWidget(this), Qt::AlignTop | Qt::AlignHCenter);
    setAnchorOffset(m_anchorOffset);
    KLiteToastWidget::prepareContentAnchor();
}

// Both run a copy of the callback, which may outlive the toast.

void KNuboDlgToast::onExtTextClick()
{
    if (const Callback callback = m_callback)
        callback(this);
}

void KNuboDlgToast::onExtLinkClicked(int index)
{
    if (const Callback callback = m_extraLinks.value(index).callback)
        callback(this);
}

KNuboDlgToastManager::KNuboDlgToastManager()
{
    qRegisterMetaType<std::function<void(KNuboDlgToast *)>>("std::function<void(KNuboDlgToast*)>");
}

KNuboDlgToastManager *KNuboDlgToastManager::instance()
{
    static KNuboDlgToastManager manager;
    return &manager;
}

void KNuboDlgToastManager::showToast(KNuboDlgToast::Type type, const QString &text, QWidget *anchor, int msec,
                                     Qt::WindowFlags flags, const QPoint &offset, bool noFocus, bool showCloseBtn)
{
    KNuboDlgToast *toast = replaceToast(type, text, anchor, anchor ? flags : Qt::WindowStaysOnTopHint);
    if (noFocus)
        toast->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    if (showCloseBtn) {
        toast->setShowStayDurationWithCloseBtn(msec);
        toast->setDefaultCloseBtnVisible(true);
    }
    present(toast, msec, offset);
}

void KNuboDlgToastManager::showLinkToast(KNuboDlgToast::Type type, KNuboDlgToast::Kind kind, const QString &text,
                                         const QString &linkText, KNuboDlgToast::Callback callback, QWidget *anchor,
                                         int msec, Qt::WindowFlags flags, const QPoint &offset)
{
    KNuboDlgToast *toast = replaceToast(type, text, anchor, flags);
    toast->m_callback = std::move(callback);
    toast->m_kind = kind;
    toast->m_linkText = linkText;
    present(toast, msec, offset);
}

KNuboDlgToast *KNuboDlgToastManager::replaceToast(KNuboDlgToast::Type type, const QString &text, QWidget *anchor,
                                                  Qt::WindowFlags flags)
{
    if (m_current)
        m_current->close();
    m_current = new KNuboDlgToast(anchor, text, type, flags);
    m_current->setBorderRadius(KLiteStyle::px(kBorderRadius));
    return m_current;
}

void KNuboDlgToastManager::present(KNuboDlgToast *toast, int msec, const QPoint &offset)
{
    toast->setDuration(msec);
    if (!offset.isNull())
        toast->m_anchorOffset = offset;
    toast->show(nullptr, Qt::AlignCenter);

    if (!toast->parentWidget())
        return placeOnCursorScreen(toast);
    if (toast->m_kind == KNuboDlgToast::Kind::Plain)
        toast->adjustDefaultContentSize();
    toast->adjustSize();
    toast->moveWithAnchor();
}

void KNuboDlgToastManager::placeOnCursorScreen(KNuboDlgToast *toast)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    toast->move(toastPosition((screen ? screen : screens.last())->geometry(), toast->size()));
}

QPoint toastPosition(const QRect &screen, const QSize &toast)
{
    const int y = (screen.height() - toast.height()) / 5;
    if (screen.x() < 0)
        return {(screen.x() - toast.width()) / 2, y};
    if (screen.x() > 0)
        return {screen.right() - (toast.width() + screen.width()) / 2, y};
    return {(screen.width() - toast.width()) / 2, y};
}
