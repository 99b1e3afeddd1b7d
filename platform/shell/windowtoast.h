#pragma once

#include "widgets/litetoast.h"

/// Makes a short message for the top of the window, in place of the one that it shows already; show() shows it there.
/// The toast closes and deletes itself.
KLiteToastWidget *makeWindowToast(QWidget *window, KLiteToastWidget::MessageType type, const QString &text, int msec);
void showWindowToast(KLiteToastWidget *toast);
