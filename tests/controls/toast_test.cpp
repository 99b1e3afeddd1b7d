/*
 * Checks the toast manager through the widgets it leaves behind: how many toasts exist, where they
 * stand, which icon they paint and how their opacity changes over time. The tests share one
 * manager instance, find its toasts among the application's widgets and move the clock by hand to
 * see them fade and go. The placement on a screen is checked apart from this, as plain arithmetic.
 */
#include "controls/toast.h"
#include "support/geometry.h"
#include "support/testing.h"
#include "widgets/liteiconview.h"

#include <QAbstractButton>
#include <QPointer>

using Type = KNuboDlgToast::Type;

namespace {

KNuboDlgToastManager &manager()
{
    return *KNuboDlgToastManager::instance();
}

// Settles first so that pending closings are carried out. Hidden widgets are listed too, so an
// empty result means the toasts are destroyed and not merely out of sight.
QList<KNuboDlgToast *> toasts()
{
    test::settle();
    QList<KNuboDlgToast *> found;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *toast = qobject_cast<KNuboDlgToast *>(widget))
            found.append(toast);
    }
    return found;
}

/// The icon as it is painted, to tell one message type from another.
QImage iconOf(const KLiteToastWidget &toast)
{
    return toast.findChild<KLiteIconView *>()->grab().toImage();
}

TEST(Toast, ReplacesThePreviousOneAndGoesByItself)
{
    manager().showToast(Type::Wait, "First", nullptr, 2000);
    manager().showToast(Type::Error, "<b>Plan</b>.docx could not be renamed", nullptr, 2000, Qt::Tool, {}, true, true);
    ASSERT_EQ(toasts().size(), 1);
    // Serves only as a reference: the toast must paint the same icon as a widget set to Error
    // directly.
    KLiteToastWidget error;
    error.setMessageType(KLiteToastWidget::MessageType::Error);
    EXPECT_EQ(iconOf(*toasts()[0]), iconOf(error));
    EXPECT_THAT(test::layoutFaults(toasts()[0]), testing::IsEmpty());
    test::screenshotSkins(toasts()[0], "toast-plain");

    test::advance(5s);
    EXPECT_EQ(toasts().size(), 0);
}

TEST(Toast, LinkRunsItsCallback)
{
    QWidget window;
    window.setGeometry(100, 50, 600, 400);
    window.show();
    // A minute is long enough that the toast cannot expire before the click. The callback is what
    // closes it, so its disappearance proves that the callback ran.
    manager().showLinkToast(
        Type::Success, KNuboDlgToast::Kind::Link, "Add Star Tag ok, quick access", "View",
        [](const QPointer<KNuboDlgToast> &toast) { toast->close(); }, &window, 60000);
    KNuboDlgToast *toast = toasts().value(0);
    ASSERT_TRUE(toast);
    EXPECT_NEAR(toast->geometry().center().x(), window.geometry().center().x(), 3);
    EXPECT_NEAR(toast->y(), window.geometry().top() + 120, 3);
    EXPECT_THAT(test::layoutFaults(toast), testing::IsEmpty());
    test::screenshotSkins(toast, "toast-link");

    for (QAbstractButton *button : toast->findChildren<QAbstractButton *>()) {
        if (button->text() == "View")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(toasts().size(), 0);
}

TEST(Toast, SplitsItsTimeIntoFadingAndStaying)
{
    using std::chrono::milliseconds;
    // Up to 1000 ms the time is halved between fading and staying. Above that fading takes a full
    // second and the rest is staying, so 1001 leaves 1 ms. A negative time acts like 2000.
    for (const auto &[msec, fade, stay] : {std::tuple(1000, 500ms, 500ms), {1001, 1000ms, 1ms}, {-1, 1000ms, 1000ms}}) {
        manager().showToast(Type::Other, "Text", nullptr, msec);
        const QPointer<KNuboDlgToast> toast = toasts().last();
        // Takes times counted from the start and advances only by the difference to the previous
        // call, so the times must rise. For 1000 ms these are 250, 750, 1250 and 1600. A toast
        // that is gone reads as -1.
        auto opacityAt = [&, start = milliseconds(0)](milliseconds time) mutable {
            test::advance(time - std::exchange(start, time));
            return toast ? toast->windowOpacity() : -1.0;
        };
        const auto fading = [](qreal opacity) { return opacity > 0 && opacity < 1; };

        EXPECT_TRUE(fading(opacityAt(fade / 2))) << msec;
        // A stay of 1 ms is too short to sample.
        if (stay > 100ms) {
            EXPECT_EQ(opacityAt(fade + stay / 2), 1.0) << msec;
        }
        EXPECT_TRUE(fading(opacityAt(fade + stay + fade / 2))) << msec;
        EXPECT_EQ(opacityAt(fade + stay + fade + 100ms), -1.0) << msec;
    }
}

TEST(Toast, IsCentredOnAScreenBesideThePrimaryOne)
{
    // Left of the primary screen the result stays negative: -1920 + (1920 - 300) / 2 = -1110.
    EXPECT_EQ(toastPosition({-1920, 0, 1920, 1080}, {300, 80}), QPoint(-1110, 200));
    EXPECT_EQ(toastPosition({0, 0, 1920, 1080}, {300, 80}), QPoint(810, 200));
    EXPECT_EQ(toastPosition({1920, 0, 1920, 1080}, {300, 80}), QPoint(2729, 200));
}

} // namespace
