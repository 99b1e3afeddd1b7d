#include "syncprocess/communicatorclient.h"

#include "os/windows.h"
#include "syncprocess/msghandlerclient.h"
#include "widgets/logger.h"

#include <QDialog>
#include <QEvent>
#include <QJsonDocument>

namespace {

using Client = KWindowCommunicatorClient;

/// The window system restacks first. Stacking across processes is best effort: a dialog that does not get the focus
/// in time is still in front, and a click gives it the focus.
constexpr int kFocusDelayMsec = 100;

} // namespace

KWindowCommunicatorClient::KWindowCommunicatorClient(QWidget *dialog, const QString &socketName,
                                                     ResultProvider resultProvider, int timeoutMsec)
    : m_dialog(dialog)
    , m_handler(new MsgHandlerClient(socketName, timeoutMsec))
    , m_resultProvider(std::move(resultProvider))
{
    connect(this, &Client::winIdChanged, m_handler, &MsgHandlerClient::onWinIdChanged);
    connect(m_handler, &MsgHandlerClient::messageRead, this, &Client::handleMsg);
    connect(m_handler, &MsgHandlerClient::windowCheckDue, this, &Client::checkWindow);
    connect(m_handler, &MsgHandlerClient::timedOut, this, &Client::endSilently);
    connect(dialog, &QObject::destroyed, this, &Client::endSilently);
    if (const auto *finishing = qobject_cast<QDialog *>(dialog))
        connect(finishing, &QDialog::finished, this, &Client::onDialogClosed);

    emit winIdChanged(dialog->winId());
    dialog->installEventFilter(this);
    m_handler->start();
}

QString KWindowCommunicatorClient::answerText(const QJsonObject &answer)
{
    // Either character can only stand inside a string, where its escape means the same.
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))
        .replace('&', R"(\u0026)")
        .replace('=', R"(\u003d)");
}

bool KWindowCommunicatorClient::eventFilter(QObject *, QEvent *event)
{
    if (m_closed)
        return false;

    // The server counts its clients by the ids they announced, so a vanishing id is not passed on.
    if (event->type() == QEvent::WinIdChange && m_dialog->internalWinId() != 0)
        emit winIdChanged(m_dialog->internalWinId());
    else if (event->type() == QEvent::WindowActivate)
        m_handler->send(modal::WIN_ACTIVED);
    else if (event->type() == QEvent::Close && !qobject_cast<QDialog *>(m_dialog))
        onDialogClosed();
    return false;
}

void KWindowCommunicatorClient::handleMsg(const QString &text)
{
    if (m_closed)
        return;
    const modal::MsgMap message = modal::getMsgMapFromStr(text);
    const int type = message.value(modal::kMsgType).toInt();
    if (type == modal::WIN_CLOSED)
        closeDialog();
    else if (type == modal::WIN_ACTIVED)
        comeToFront(message.value(modal::kWid).toUInt());
}

void KWindowCommunicatorClient::comeToFront(WId blocker)
{
    os::stackAbove(m_dialog, blocker);
    QTimer::singleShot(kFocusDelayMsec, m_dialog, &QWidget::activateWindow);
}

void KWindowCommunicatorClient::checkWindow()
{
    if (!m_closed && !os::isOwnWindow(m_dialog->internalWinId()))
        reportClosed({});
}

void KWindowCommunicatorClient::onDialogClosed()
{
    if (!m_closed)
        reportClosed(m_resultProvider ? m_resultProvider() : QString());
}

void KWindowCommunicatorClient::reportClosed(const QString &result)
{
    KxLoggerLite::writeInfo(modal::kLogModule, "Client::reportClosed result:" + result);
    m_closed = true;
    m_handler->closeWith(result);
    deleteLater();
}

void KWindowCommunicatorClient::closeDialog()
{
    endSilently();
    if (auto *dialog = qobject_cast<QDialog *>(m_dialog))
        dialog->done(QDialog::Rejected);
    else
        m_dialog->close();
}

void KWindowCommunicatorClient::endSilently()
{
    if (std::exchange(m_closed, true))
        return;
    m_handler->stop();
    deleteLater();
}
