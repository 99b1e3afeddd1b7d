#pragma once

#include "shell/addin.h"
#include "shell/application.h"
#include "shell/skin.h"
#include "support/testing.h"

#include <QAbstractButton>
#include <QLabel>

namespace test {

inline NuboDlgAddin &addin()
{
    return NuboDlgAddin::instance();
}

/// The visible window of this class, which may be one of the loaded add-in; null when there is none.
inline QWidget *shown(const char *className)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits(className))
            return window;
    }
    return nullptr;
}

/// The visible button or label whose text, or else accessible name, contains `text`.
template <typename Control>
Control *control(const QWidget *window, const QString &text)
{
    for (Control *candidate : window ? window->findChildren<Control *>() : QList<Control *>()) {
        const QString name = candidate->text().isEmpty() ? candidate->accessibleName() : candidate->text();
        if (candidate->isVisible() && name.contains(text))
            return candidate;
    }
    return nullptr;
}

template <typename Control = QAbstractButton>
void click(const QWidget *window, const QString &text)
{
    Control *target = control<Control>(window, text);
    ASSERT_TRUE(target) << qPrintable(text);
    QTest::mouseClick(target, Qt::LeftButton);
}

/// One field of every event of that name.
inline QStringList reported(const QString &event, const QString &field)
{
    QStringList values;
    for (const Fields &fields : events(event))
        values << fields[field];
    return values;
}

/// Runs `action` in the light and then in the dark skin, with that word as its argument.
inline void inBothSkins(const std::function<void(const QString &skin)> &action)
{
    for (const bool dark : {false, true}) {
        KZephApplication::instance()->zephSkin()->setDarkSkin(dark);
        action(dark ? "dark" : "light");
    }
    EXPECT_EQ(logged("missing "), 0) << logText();
}

} // namespace test
