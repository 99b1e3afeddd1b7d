#include "shell/windowtoast.h"

#include "widgets/litestyle.h"

namespace {

constexpr char kToastName[] = "documentToast";
constexpr int kToastTop = 96;

} // namespace

KLiteToastWidget *makeWindowToast(QWidget *window, KLiteToastWidget::MessageType type, const QString &text, int msec)
{
    for (QWidget *earlier : window->findChildren<KLiteToastWidget *>(kToastName))
        earlier->close();

    auto *toast = new KLiteToastWidget(window);
    toast->setObjectName(kToastName);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setAttribute(Qt::WA_ShowWithoutActivating);
    toast->setMessageType(type);
    toast->setDefaultText(text);
    toast->setShowStayDuration(msec);
    toast->setShowStayDurationWithCloseBtn(msec);
    toast->setHoverStayMode(true);
    toast->setAnchorOffset(KLiteStyle::dpiScaledPoint(0, kToastTop));
    return toast;
}

void showWindowToast(KLiteToastWidget *toast)
{
    toast->show(toast->parentWidget(), Qt::AlignTop | Qt::AlignHCenter);
}
