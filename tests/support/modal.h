#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace test {

/// Runs `action` on the next modal dialog that shows, from inside that dialog's event loop.
inline void onNextDialog(std::function<void(QDialog *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->callOnTimeout([timer, action = std::move(action)] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            action(dialog);
        }
    });
    timer->start(1);
}

/// Clicks the button with this text on the next modal dialog that shows.
inline void clickOnNextDialog(const QString &text)
{
    onNextDialog([text](QDialog *dialog) {
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text() == text)
                return button->click();
        }
        ADD_FAILURE() << "The dialog has no button " << qPrintable(text);
        dialog->reject();
    });
}

} // namespace test
