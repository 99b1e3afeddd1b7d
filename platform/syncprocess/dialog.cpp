#include "syncprocess/dialog.h"

#include "runtime/settings.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"
#include "widgets/placement.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QVBoxLayout>

#include <utility>

namespace syncprocess {
namespace {

constexpr int kSpacing = 12;

QRect &hostWindow()
{
    static QRect window;
    return window;
}

} // namespace

Dialog::Dialog(const QString &title)
    : m_rows(new QVBoxLayout)
{
    // The skin that the host shows, which may be other than the one it keeps for the next run.
    const nxl::KCommonSettings settings;
    KTheme::instance()->setDark(settings.value(kShownDarkSkinKey, settings.value(kChosenDarkSkinKey)).toBool());
    setAttribute(Qt::WA_DeleteOnClose);
    setTitle(title);
    auto *rows = new QWidget(this);
    rows->setLayout(m_rows);
    m_rows->setContentsMargins(KLiteStyle::dpiScaledMargins(0, kSpacing, 0, 2 * kSpacing));
    m_rows->setSpacing(KLiteStyle::px(kSpacing));
    setCustomContentWidget(rows);
    // Closing the window is cancelling it, whichever way it is closed.
    setCloseButtonResult(RejectResult);
    setButtonText(AcceptButton, {});
    setButtonText(RejectButton, {});
    // The main button leaves the window open for whoever checks the input.
    disconnect(button(AcceptButton), &QAbstractButton::clicked, this, nullptr);
}

void Dialog::followHostWindow(const QRect &window)
{
    if (!window.isEmpty())
        hostWindow() = window;
}

void Dialog::showEvent(QShowEvent *event)
{
    // Once: a window that the person has moved stays where they put it when it is brought forward again.
    if (!std::exchange(m_placed, true) && !hostWindow().isEmpty())
        move(placement::centredOver(frameGeometry().size(), hostWindow()).topLeft());
    KLiteContentDlg::showEvent(event);
}

void Dialog::showMessage(const QString &title, const QString &text)
{
    auto *window = new Dialog(title);
    window->addText(text);
    window->addCloseButton(tr("Close"));
    window->show();
}

bool Dialog::event(QEvent *event)
{
    // A window neither grows by itself for wrapped text that appears in it, nor closes up when that text goes.
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        if (const int fit = layout()->totalHeightForWidth(width()); fit > 0)
            resize(width(), fit);
    }
    return KLiteContentDlg::event(event);
}

QLabel *Dialog::addText(const QString &text)
{
    auto *label = new KLiteLabel(this);
    label->applyThemeClass("KLiteContentDlg::Content");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    m_rows->addWidget(label);
    return label;
}

void Dialog::addField(const QString &name, QWidget *field)
{
    field->setObjectName(name);
    m_rows->addWidget(field);
}

QAbstractButton *Dialog::addMainButton(const QString &text)
{
    setButtonText(AcceptButton, text);
    return button(AcceptButton);
}

QAbstractButton *Dialog::addCloseButton(const QString &text)
{
    setButtonText(RejectButton, text);
    return button(RejectButton);
}

} // namespace syncprocess
