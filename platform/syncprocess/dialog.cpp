#include "syncprocess/dialog.h"

#include "os/keywatch.h"
#include "os/wait.h"
#include "os/windows.h"
#include "runtime/settings.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"
#include "widgets/placement.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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

WId &hostWindowId()
{
    static WId id = 0;
    return id;
}

/// The host's common settings, in which it keeps its skin.
constexpr char kSkinKey[] = R"(Software\Zentrova\common\skin)";

/// The skin that the host shows, which may be other than the one it keeps for the next run.
bool hostShowsDarkSkin()
{
    const nxl::KCommonSettings settings;
    return settings.value(kShownDarkSkinKey, settings.value(kChosenDarkSkinKey)).toBool();
}

/// Keeps the windows in the skin that the host shows, also when it switches while they are open: each write of the
/// host's skin sets an event, and the skin is read again on the thread of the windows. It goes with the application.
class ShownSkin : public QObject
{
public:
    static void follow()
    {
        [[maybe_unused]] static const QPointer<ShownSkin> skin = new ShownSkin;
        // A window made now takes the skin as it is now, also before the watch has told of its last change.
        KTheme::instance()->setDark(hostShowsDarkSkin());
    }

private:
    ShownSkin()
        : QObject(qApp)
        , m_key(os::KeyWatch::open(kSkinKey))
        , m_wait(os::Wait::create(
              [this] { QMetaObject::invokeMethod(this, &ShownSkin::onChanged, Qt::QueuedConnection); }))
    {
        if (!m_key || !m_wait || !m_event.isValid())
            qWarning("The windows of the sync process cannot follow the host's skin: they keep the one shown now.");
        onChanged();
    }

    void onChanged()
    {
        // First, so that a switch made while the skin is read is not missed.
        if (m_key && m_wait && m_event.isValid() && m_key->notifyOnChange(m_event))
            m_wait->arm(m_event.handle());
        KTheme::instance()->setDark(hostShowsDarkSkin());
    }

    const os::Event m_event;
    const std::unique_ptr<os::KeyWatch> m_key;
    const std::unique_ptr<os::Wait> m_wait; ///< last, so that it stops before the others go
};

} // namespace

Dialog::Dialog(const QString &title)
    : m_rows(new QVBoxLayout)
{
    ShownSkin::follow();
    // Kept above the host's window where a window manager runs, and the focus goes back there when it closes.
    os::standOver(this, hostWindowId());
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

void Dialog::followHostWindow(const QRect &window, WId id)
{
    if (!window.isEmpty())
        hostWindow() = window;
    if (id != 0)
        hostWindowId() = id;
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
