#pragma once

#include "support/testing.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>

namespace test {

/// The window as the person sees it, with every shown window over it in its place: panes, then toasts and the
/// bubbles that point into panes, then dialogs. Saved in both skins.
inline void screenshotScene(QWidget *window, const QString &name)
{
    QList<QWidget *> above;
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->frameGeometry().intersects(window->frameGeometry()))
            above << other;
    }
    const auto rank = [](const QWidget *other) {
        if (qobject_cast<const QDialog *>(other))
            return 2;
        return other->inherits("KLiteToastWidget") || other->inherits("KLiteToolTip") ? 1 : 0;
    };
    std::stable_sort(above.begin(), above.end(), [&](auto *a, auto *b) { return rank(a) < rank(b); });

    KTheme *theme = KTheme::instance();
    const bool wasDark = theme->isDark();
    for (const bool dark : {false, true}) {
        theme->setDark(dark);
        settle();
        QPixmap scene = window->grab();
        QPainter painter(&scene);
        for (QWidget *other : above)
            painter.drawPixmap(other->pos() - window->pos(), other->grab());
        painter.end();
        QLabel picture;
        picture.setPixmap(scene);
        picture.resize(picture.sizeHint());
        screenshot(&picture, name + (dark ? "-dark" : "-light"));
    }
    theme->setDark(wasDark);
}

} // namespace test
