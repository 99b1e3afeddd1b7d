#pragma once

// The parts of the classic pane's look that the controls inside it share with it.

#include "shell/application.h"
#include "shell/skin.h"

#include <QColor>
#include <QFont>

class KEasyFlatButton;

namespace knubodlg {

inline constexpr char kStatusPaneThemeClass[] = "KZephDocTabStatusPane";

/// The colour of the pane's messages.
QColor paneMessageColor();
/// The pane's font "font12" or "font14".
QFont paneFont(const QString &name);
/// Gives the button the frame and, in the current skin, the colours of the pane's filled buttons.
void applyOkButtonLook(KEasyFlatButton *button);

/// The left edge at which a card of `width` that would start at `x` lies within the width of the window of `inside`
/// and of its screen, moved as little as it takes.
int keptWithinWindow(int x, int width, const QWidget *inside);

/// Calls `slot` whenever the host's skin changes; never without a host.
template <typename Receiver, typename Slot>
void connectSkinChanged(Receiver *receiver, Slot slot)
{
    const KZephApplication *application = KZephApplication::instance();
    if (application && application->zephSkin())
        QObject::connect(application->zephSkin(), &KZephSkin::skinChanged, receiver, slot);
}

} // namespace knubodlg
