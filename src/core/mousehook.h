#pragma once

#include "os/mousehook.h"

/// Lets one pop-up at a time see every mouse message of the host, so that it can hide when the user clicks elsewhere.
/// A pop-up hooks when it shows and unhooks when it hides. It needs a slot declared with exactly these type names:
///
///     void onHookeMouseMsg(int code, WPARAM message, LPARAM data);
class KNuboDlgMouseHook
{
public:
    KNuboDlgMouseHook() = delete;

    /// Refuses while another receiver lives. `global` asks for the presses of the whole desktop; the call that
    /// installs the hook fixes its kind.
    static bool hook(QObject *receiver, bool global);

    /// Drops the receiver and one user; the hook goes with its last user. False when there was none.
    static bool unhook();

    /// Whether the message is that of any button going down, also on a window's frame.
    static bool isButtonPress(WPARAM message);

private:
    static void mouseHookProc(int code, WPARAM message, LPARAM data);
};
