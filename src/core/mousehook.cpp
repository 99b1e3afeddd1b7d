#include "core/mousehook.h"

#include "config/log.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cerrno>

namespace {

int s_userCount = 0;
QPointer<os::MouseHook> s_preMouseHook;
QPointer<QObject> s_receiver;

} // namespace

bool KNuboDlgMouseHook::hook(QObject *receiver, bool global)
{
    if (s_receiver)
        return false;

    if (!s_preMouseHook && s_userCount == 0) {
        using Scope = os::MouseHook::Scope;
        s_preMouseHook = new os::MouseHook(global ? Scope::Desktop : Scope::Application, mouseHookProc);
        // A receiver that dies without unhooking leaves the hook behind; it then ends with the application.
        s_preMouseHook->setParent(QCoreApplication::instance());
        if (!s_preMouseHook->isInstalled()) {
            const int error = errno;
            delete s_preMouseHook;
            logInfo("KNuboDlgMouseHook::hook s_preMouseHook:%1 GetLastError:%2", quintptr(s_preMouseHook.data()),
                    error);
        }
    }
    ++s_userCount;
    s_receiver = receiver;
    return true;
}

bool KNuboDlgMouseHook::unhook()
{
    if (s_userCount < 1)
        return false;

    s_receiver.clear();
    if (--s_userCount == 0)
        delete s_preMouseHook;
    return true;
}

bool KNuboDlgMouseHook::isButtonPress(WPARAM message)
{
    constexpr WPARAM kNonClientPresses[] = {0xA1, 0xA4, 0xA7, 0xAB};
    return message == os::LeftButtonDown || message == os::RightButtonDown || message == os::MiddleButtonDown
           || message == os::ExtraButtonDown || std::ranges::count(kNonClientPresses, message) > 0;
}

void KNuboDlgMouseHook::mouseHookProc(int code, WPARAM message, LPARAM data)
{
    if (s_receiver) {
        QMetaObject::invokeMethod(s_receiver, "onHookeMouseMsg", Qt::DirectConnection, Q_ARG(int, code),
                                  Q_ARG(WPARAM, message), Q_ARG(LPARAM, data));
    }
}
