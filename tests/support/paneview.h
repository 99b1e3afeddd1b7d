#pragma once

#include "support/suite.h"
#include "widgets/litewidget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

namespace test {

/// The pop-up under a tab as a person sees and works it, whether it was made by the test or by the loaded add-in.
class PaneView
{
public:
    /// Null until the pane has been made.
    static QWidget *widget()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->inherits("knubodlg::KZephDocTabStatusPane") || window->inherits("knubodlg::MainTabStatusPanel"))
                return window;
        }
        return nullptr;
    }

    static bool isVisible() { return widget() && widget()->isVisible(); }

    static QStringList texts()
    {
        QStringList texts;
        for (const QWidget *child : visibleChildren())
            texts << textOf(child);
        texts.removeAll({});
        return texts;
    }

    static bool shows(const QString &text) { return texts().contains(text); }
    static bool mentions(const QString &part) { return !texts().filter(part).isEmpty(); }

    /// By its text, or by its automation name.
    static QWidget *find(const QString &text)
    {
        for (QWidget *child : visibleChildren()) {
            if (textOf(child) == text || child->property(KLiteUi::Prop_QtSpyName) == text)
                return child;
        }
        return nullptr;
    }

    static void click(const QString &text)
    {
        QWidget *target = find(text);
        ASSERT_TRUE(target) << qPrintable(text) << " is not among " << qPrintable(texts().join(" | "));
        QCursor::setPos(target->mapToGlobal(target->rect().center()));
        QTest::mouseClick(target, Qt::LeftButton);
        settle();
    }

    static QPlainTextEdit *editor()
    {
        // A pane makes its editor's text field when a rename first needs it.
        auto *editor = widget()->findChild<QPlainTextEdit *>();
        return editor && editor->isVisible() ? editor : nullptr;
    }

    /// Types over the selected name and confirms.
    static void enterName(const QString &baseName)
    {
        QPlainTextEdit *field = editor();
        ASSERT_TRUE(field);
        QTest::keyClicks(field, baseName);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    static void rename(const QString &name, const QString &baseName)
    {
        click(name);
        enterName(baseName);
    }

    /// Opens the tip of the first info icon and follows its link.
    static void followSyncTip(const QString &link)
    {
        QEvent enter(QEvent::Enter);
        for (QWidget *child : visibleChildren()) {
            if (child->inherits("knubodlg::KCloudFileInfoIconLabel"))
                QCoreApplication::sendEvent(child, &enter);
        }
        click(link);
    }

    static void screenshot(const QString &state)
    {
        advance(20ms);
        screenshotSkins(widget(), "classic-pane-" + state);
    }

private:
    static QString textOf(const QWidget *child)
    {
        const auto *label = qobject_cast<const QLabel *>(child);
        const auto *button = qobject_cast<const QAbstractButton *>(child);
        return label ? label->text() : button ? button->text() : QString();
    }

    static QList<QWidget *> visibleChildren()
    {
        QList<QWidget *> children;
        for (QWidget *child : widget() ? widget()->findChildren<QWidget *>() : QList<QWidget *>()) {
            if (child->isVisible())
                children << child;
        }
        return children;
    }
};

} // namespace test
