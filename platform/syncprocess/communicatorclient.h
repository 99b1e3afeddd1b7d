#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class MsgHandlerClient;

/// Joins a dialog of this process to the modal server of a window of the host: the two stay stacked together, the
/// host can close the dialog, and it gets the dialog's answer. It deletes itself when the exchange has ended.
class KWindowCommunicatorClient : public QObject
{
    Q_OBJECT

public:
    /// Asked once, when the dialog has closed. The text must hold neither "&" nor "=": see `answerText`.
    using ResultProvider = std::function<QString()>;

    /// How long a dialog tries to join the host's server, which may not listen yet; then it stays on its own.
    static constexpr int kConnectTimeoutMsec = 3000;

    KWindowCommunicatorClient(QWidget *dialog, const QString &socketName, ResultProvider resultProvider,
                              int timeoutMsec = kConnectTimeoutMsec);

    /// JSON in which the protocol's separators are written as escapes.
    static QString answerText(const QJsonObject &answer);

signals:
    void winIdChanged(WId id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleMsg(const QString &text);
    void comeToFront(WId blocker);
    void checkWindow();
    void onDialogClosed();
    void reportClosed(const QString &result);
    void closeDialog();
    void endSilently();

    QPointer<QWidget> m_dialog;
    QPointer<MsgHandlerClient> m_handler;
    ResultProvider m_resultProvider;
    bool m_closed = false;
};
