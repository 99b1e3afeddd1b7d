#include "controls/toast.h"
#include "support/testing.h"

#include <QAbstractButton>

using Type = KNuboDlgToast::Type;

namespace {

KNuboDlgToastManager &manager()
{
    return *KNuboDlgToastManager::instance();
}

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

TEST(Toast, ReplacesThePreviousOneAndGoesByItself)
{
    manager().showToast(Type::Wait, "First", nullptr, 2000);
    manager().showToast(Type::Error, "<b>Plan</b>.docx could not be renamed", nullptr, 2000, Qt::Tool, {}, true, true);
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts()[0]->messageType(), KLiteToastWidget::MessageType::Error);
    test::screenshotSkins(toasts()[0], "toast-plain");

    test::advance(5s);
    EXPECT_EQ(toasts().size(), 0);
}

TEST(Toast, LinkRunsItsCallback)
{
    QWidget window;
    window.setGeometry(100, 50, 600, 400);
    window.show();
    manager().showLinkToast(
        Type::Success, KNuboDlgToast::Kind::Link, "Add Star Tag ok, quick access", "View",
        [](const QPointer<KNuboDlgToast> &toast) { toast->close(); }, &window, 60000);
    KNuboDlgToast *toast = toasts().value(0);
    ASSERT_TRUE(toast);
    EXPECT_NEAR(toast->geometry().center().x(), window.geometry().center().x(), 3);
    EXPECT_NEAR(toast->y(), window.geometry().top() + 120, 3);
    test::screenshotSkins(toast, "toast-link");

    for (QAbstractButton *button : toast->findChildren<QAbstractButton *>()) {
        if (button->text() == "View")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(toasts().size(), 0);
}

TEST(Toast, SplitsItsTimeIntoFadingAndStaying)
{
    for (const auto &[msec, fade, stay] : {std::tuple(1000, 500, 500), {1001, 1000, 1}, {-1, 1000, 1000}}) {
        manager().showToast(Type::Other, "Text", nullptr, msec);
        const KNuboDlgToast *toast = toasts().last();
        EXPECT_EQ(std::tuple(toast->showUpDuration(), toast->showStayDuration(), toast->showOffDuration()),
                  std::tuple(fade, stay, fade));
    }
    test::advance(4s);
}

TEST(Toast, IsCentredOnAScreenBesideThePrimaryOne)
{
    EXPECT_EQ(toastPosition({-1920, 0, 1920, 1080}, {300, 80}), QPoint(-1110, 200));
    EXPECT_EQ(toastPosition({0, 0, 1920, 1080}, {300, 80}), QPoint(810, 200));
    EXPECT_EQ(toastPosition({1920, 0, 1920, 1080}, {300, 80}), QPoint(2729, 200));
}

} // namespace
