#pragma once

#include <QEvent>
#include <QRect>

/// Asks a widget of a frameless window what lies under the pointer. A press on its caption drags the window.
class KLiteHitTestEvent : public QEvent
{
public:
    static constexpr auto kType = static_cast<Type>(32868);
    enum Result { Client = 1, Caption = 2 };

    explicit KLiteHitTestEvent(const QPoint &position);

    /// Answers Caption, and true, when `event` is a hit test inside `area`.
    static bool claimCaption(QEvent *event, const QRect &area);
    /// Has the application ask before each press; later calls do nothing.
    static void install();

    const QPoint position; ///< in the widget's coordinates
    Result result = Client;
};
