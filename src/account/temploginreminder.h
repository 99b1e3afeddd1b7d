#pragma once

#include <QObject>
#include <QSet>
#include <QVariantMap>

class KZephMainWindow;

/// Holds the close of a main window while the account service signs a temporary-device login out. The user can
/// decline, which keeps the window open. Other accounts' closes are not touched.
class KTempLoginCloseMainWindowRemindObj : public QObject
{
    Q_OBJECT

public:
    explicit KTempLoginCloseMainWindowRemindObj(QObject *parent);

    /// Joins the close sequence of the current main window, once.
    void registerCloseHandler();

protected:
    bool event(QEvent *event) override;

private:
    /// True when a logout has started, and the close has to wait for it.
    bool tryLogoutBeforeClose();
    bool onLogoutFinished(const QVariantMap &result);

    QSet<const KZephMainWindow *> m_registeredWindows;
};
