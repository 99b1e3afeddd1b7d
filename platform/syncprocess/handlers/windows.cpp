// Lets the host's side read and operate this process's windows, which an unattended run has no other way to reach.

#include "syncprocess/handler.h"
#include "widgets/placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace syncprocess {
namespace {

QWidget *windowOf(const Call &call)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == call.argument("title"))
            return window;
    }
    return nullptr;
}

bool fillIn(QWidget *field, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setText(value);
        return true;
    }
    if (auto *box = qobject_cast<QAbstractButton *>(field)) {
        box->setChecked(value == "true");
        return true;
    }
    if (auto *choice = qobject_cast<QComboBox *>(field)) {
        choice->setCurrentText(value);
        return choice->currentText() == value;
    }
    if (auto *list = qobject_cast<QListWidget *>(field)) {
        list->setCurrentItem(list->findItems(value, Qt::MatchStartsWith).value(0));
        return list->currentItem() != nullptr;
    }
    return false;
}

/// Answers the visible texts as the list, a PNG picture as the text, and where it is as "frame" in the form of
/// `placement::textOf`.
void describeWindow(const Call &call)
{
    QWidget *window = windowOf(call);
    if (!window)
        return call.fail();

    NuboIpcResult result;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible())
            result.resultList.push_back(label->text().toStdString());
    }
    QBuffer picture;
    window->grab().save(&picture, "PNG");
    result.resultString = picture.data().toStdString();
    result.resultMap["frame"] = placement::textOf(window->frameGeometry()).toStdString();
    call.reply(result);
}

/// Takes every argument besides "title" and "button" as the value of the field of that name, then presses the button.
void operateWindow(const Call &call)
{
    const QWidget *window = windowOf(call);
    if (!window)
        return call.fail();

    Values fields = call.arguments();
    fields.remove("title");
    const QString buttonText = fields.take("button");
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (!fillIn(window->findChild<QWidget *>(field.key()), field.value()))
            return call.fail();
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->text() == buttonText && button->isVisible() && button->isEnabled()) {
            button->click();
            return call.reply();
        }
    }
    call.fail();
}

const Handlers handlers{
    {"describeWindow", describeWindow, Needs::Nothing},
    {"operateWindow", operateWindow, Needs::Nothing},
};

} // namespace
} // namespace syncprocess
