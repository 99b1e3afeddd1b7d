#include "syncprocess/dialog.h"

#include "runtime/settings.h"
#include "widgets/theme.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace syncprocess {
namespace {

constexpr int kWidth = 400;
constexpr int kMargin = 24;
constexpr int kSpacing = 12;
constexpr int kHeadingPixels = 18;

} // namespace

Dialog::Dialog(const QString &title)
    : m_rows(new QVBoxLayout)
    , m_buttons(new QDialogButtonBox)
{
    // The host keeps the choice of skin in the settings.
    KTheme::instance()->setDark(nxl::KCommonSettings().value("skin/dark").toBool());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setMinimumWidth(kWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addLayout(m_rows, 1);
    layout->addWidget(m_buttons);
    m_rows->setSpacing(kSpacing);

    QLabel *heading = addText(title);
    QFont font = heading->font();
    font.setPixelSize(kHeadingPixels);
    font.setBold(true);
    heading->setFont(font);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    // A window does not grow by itself for wrapped text that appears in it.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        resize(width(), qMax(height(), heightForWidth(width())));
    return QDialog::event(event);
}

QLabel *Dialog::addText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    m_rows->addWidget(label);
    return label;
}

void Dialog::addField(const QString &name, QWidget *field)
{
    field->setObjectName(name);
    m_rows->addWidget(field);
}

QPushButton *Dialog::addMainButton(const QString &text)
{
    QPushButton *button = m_buttons->addButton(text, QDialogButtonBox::AcceptRole);
    button->setDefault(true);
    return button;
}

QPushButton *Dialog::addCloseButton(const QString &text)
{
    return m_buttons->addButton(text, QDialogButtonBox::RejectRole);
}

} // namespace syncprocess
