/*
 * Gives the server tests a window that opens modal servers for itself, records the answers
 * delivered to its slot and finds the widget that blocks it.
 */
#pragma once

#include "support/testing.h"

#include "modalwindow/windowmodal.h"

#include <QApplication>
#include <QWidget>

/// A shown window that asks for dialogs of another process, and keeps their answers.
class HostWindow : public QWidget
{
    Q_OBJECT

public:
    HostWindow() { show(); }

    /// Returns the name to connect to.
    QString block(uint timeoutMsec = 600000, bool waitingMode = false)
    {
        QString name;
        EXPECT_TRUE(KWindowModal::instance()->createModalServer(this, &name, this, "onAnswer", timeoutMsec, true,
                                                                waitingMode, true));
        return name;
    }

    QWidget *blocker() const
    {
        // The active modal widget counts only if it is this window's child and carries the host
        // property, so another window's blocker gives null.
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->parent() == this && modal->property("NuboModalWidgetHost").toBool() ? modal : nullptr;
    }

    [[nodiscard]] bool waitUntilFree() const
    {
        const bool free = test::waitUntil([this] { return !blocker(); });
        // Handles what is still queued, so an answer arriving just after the release is already in
        // the list.
        test::settle();
        return free;
    }

    QStringList answers;

public slots:
    void onAnswer(const QString &answer) { answers << answer; }
};
