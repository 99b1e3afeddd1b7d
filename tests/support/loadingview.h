#pragma once

#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "support/testing.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace test {

/// The loading window of a document's page, as the person in front of it sees it.
///
///     test::LoadingView view(document);
///     ASSERT_TRUE(test::waitUntil([&] { return view.offers("Retry"); }));
///     view.click("Retry");
///
/// Texts are given in their source form, and compared in the installed translation too.
class LoadingView
{
public:
    static constexpr const char *kClassName = "KZephWindowLoadingWidgetV2";

    explicit LoadingView(QWidget *window)
        : m_window(window)
    {
    }

    explicit LoadingView(const KZephTyxSubPage *document)
    {
        for (QWidget *child : document->page()->findChildren<QWidget *>()) {
            if (child->inherits(kClassName))
                m_window = child;
        }
        EXPECT_TRUE(m_window) << "The document's page has no loading window";
    }

    QWidget *window() const { return m_window; }
    bool isShown() const { return m_window && m_window->isVisible(); }

    /// What the visible labels and buttons read.
    QStringList texts() const { return visibleTexts<QLabel>(); }
    QStringList buttons() const { return visibleTexts<QAbstractButton>(); }

    bool shows(const char *text) const { return texts().contains(text) || texts().contains(translated(text)); }
    bool offers(const char *text) const { return button(text) && button(text)->isEnabled(); }

    /// Null unless it is visible.
    QAbstractButton *button(const char *text) const
    {
        for (QAbstractButton *button : visible<QAbstractButton>()) {
            if (button->text() == text || button->text() == translated(text))
                return button;
        }
        return nullptr;
    }

    void click(const char *text) const
    {
        ASSERT_TRUE(offers(text)) << text << " is not offered: " << qPrintable((texts() + buttons()).join(" | "));
        button(text)->click();
    }

    template <typename Widget>
    QList<Widget *> visible() const
    {
        QList<Widget *> found;
        for (Widget *widget : m_window ? m_window->findChildren<Widget *>() : QList<Widget *>()) {
            if (widget->isVisible())
                found << widget;
        }
        return found;
    }

    static QString translated(const char *text) { return QCoreApplication::translate(kClassName, text); }

private:
    template <typename Widget>
    QStringList visibleTexts() const
    {
        QStringList texts;
        for (const Widget *widget : visible<Widget>()) {
            if (!widget->text().isEmpty())
                texts << widget->text();
        }
        return texts;
    }

    QPointer<QWidget> m_window;
};

} // namespace test
