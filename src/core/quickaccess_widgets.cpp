// What Quick Access shows: its toasts, and the guide that offers to switch it on.

#include "core/quickaccess.h"

#include "core/currentwindow.h"
#include "core/helper.h"
#include "shell/mainwindow.h"
#include "widgets/drawhelper.h"
#include "widgets/litecontentdlg.h"
#include "widgets/litestyle.h"
#include "widgets/litetoast.h"
#include "widgets/movielabel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kToastOffset = 120;
constexpr int kToastFadeMs = 800;
constexpr int kToastStayMs = 1200;

constexpr char kGuideTheme[] = "EnableQuickAccessDlg";
constexpr QSize kAnimationSize(320, 178);
constexpr QSize kButtonSize(186, 40);
constexpr int kTextWidth = 390;
constexpr int kSideMargin = 19;

QColor guideColor(const QString &property, const QColor &fallback)
{
    return KDrawHelper::getColorFromTheme(kGuideTheme, property, fallback);
}

QFont guideFont(const QString &property, qreal pointSize)
{
    QFont font;
    font.setPointSize(KLiteStyle::px(pointSize));
    return KDrawHelper::getFontFromTheme(kGuideTheme, property, font);
}

QFont contentFont()
{
    return guideFont("content-font", 9);
}

QLabel *createAnimation()
{
    auto *label = new KMovieLabel(":/gif/quickaccess_guide.gif");
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(KLiteStyle::dpiScaledSize(kAnimationSize));
    return label;
}

QLabel *createTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(guideFont("title-font", 14.5));
    KNuboDlgHelper::setPaletteColor(label, QPalette::WindowText, guideColor(KDrawHelper::Prop_Title, {54, 66, 90}));
    return label;
}

QLabel *createExplanation(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(contentFont());
    // The sentences are wider than the guide in some languages, English among them.
    label->setWordWrap(true);
    label->setFixedWidth(KLiteStyle::px(kTextWidth));
    label->setMinimumHeight(label->heightForWidth(label->width()));
    KNuboDlgHelper::setPaletteColor(label, QPalette::WindowText, guideColor(KDrawHelper::Prop_Content, {79, 93, 121}));
    return label;
}

QPushButton *createButton(const QString &text, const QString &styleSheet)
{
    auto *button = new QPushButton(text);
    button->setFixedSize(KLiteStyle::dpiScaledSize(kButtonSize));
    button->setFont(contentFont());
    button->setStyleSheet(styleSheet);
    return button;
}

QPushButton *createUpgradeButton(const QString &text)
{
    const QString style = "QPushButton{border-radius:%1;background:%2;border:none;}"
                          "QPushButton:hover{background:%3;}QPushButton:pressed{background:%4;}";
    QPushButton *button = createButton(text, style.arg(QString::number(KLiteStyle::dpiScaled(3)),
                                                       guideColor("accept-background", {65, 127, 249}).name(),
                                                       guideColor("accept-hover-background", {96, 141, 250}).name(),
                                                       guideColor("accept-down-background", {31, 114, 241}).name()));
    KNuboDlgHelper::setPaletteColor(button, QPalette::ButtonText, guideColor("accept", Qt::white));
    return button;
}

QPushButton *createCancelButton(const QString &text)
{
    const QString style = "QPushButton{border:none;color:%1;background:transparent;}"
                          "QPushButton:hover{color:%2;}QPushButton:pressed{color:%3;}";
    return createButton(text, style.arg(guideColor("cancel", {79, 93, 121}).name(),
                                        guideColor("cancel-hover", {139, 121, 175}).name(),
                                        guideColor("cancel-down", {54, 66, 90}).name()));
}

QWidget *createGuideContent(KLiteContentDlg *dialog)
{
    QLabel *title = createTitle(KZephItemQuickAccess::tr("Upgrade \"Recent\" to \"Quick Access\""));
    QLabel *firstLine =
        createExplanation(KZephItemQuickAccess::tr("You can pin a document, folder, web address, or cloud document "
                                                   "link to the Quick Access page on the homepage,"));
    QLabel *secondLine = createExplanation(KZephItemQuickAccess::tr(
        "and click to access it directly. After upgrading, you can still switch back to the old view."));
    QPushButton *upgrade = createUpgradeButton(KZephItemQuickAccess::tr("Upgrade to Quick Access"));
    QPushButton *cancel = createCancelButton(KZephItemQuickAccess::tr("not now"));
    QObject::connect(upgrade, &QPushButton::clicked, dialog, &KLiteContentDlg::onLeftButtonClicked);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &KLiteContentDlg::onRightButtonClicked);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(kSideMargin, 0, kSideMargin, 0));
    layout->addWidget(createAnimation(), 0, Qt::AlignCenter);
    layout->addSpacing(KLiteStyle::px(27));
    layout->addWidget(title, 0, Qt::AlignCenter);
    layout->addSpacing(KLiteStyle::px(10));
    layout->addWidget(firstLine, 0, Qt::AlignCenter);
    layout->addWidget(secondLine, 0, Qt::AlignCenter);
    layout->addSpacing(KLiteStyle::px(31));
    layout->addWidget(upgrade, 0, Qt::AlignHCenter);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    return content;
}

} // namespace

int KZephItemQuickAccess::showEnableQuickAccessDlg()
{
    // Not on the stack: the main window takes the guide with it when it goes during exec().
    const QPointer dialog = new KZephMessageContentDlg(currentMainWindow(), KLiteContentDlg::IconType::None);
    dialog->setFrameSize(KLiteContentDlg::FrameSize::Large);
    dialog->setButtonVisible(KLiteContentDlg::AcceptButton, false);
    dialog->setButtonVisible(KLiteContentDlg::RejectButton, false);
    dialog->setTitle({});
    dialog->setTitleBarVisible(true);
    dialog->setCloseButtonResult(KLiteContentDlg::CloseResult);
    dialog->setProperty(KDrawHelper::ObjectThemeClassName, kGuideTheme);
    dialog->setCustomContentWidget(createGuideContent(dialog));

    const int result = dialog->exec();
    delete dialog;
    return result;
}

bool KZephItemQuickAccess::showToast(QWidget *anchor, const QString &text, bool success)
{
    if (!anchor || text.isEmpty())
        return false;
    if (m_toast)
        m_toast->close();

    auto *toast = new KLiteToastWidget(anchor, Qt::Tool);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setImmutableRelatedWindow(anchor);
    toast->setDefaultText(text);
    toast->setDefaultIcon(
        KDrawHelper::loadIcon(QString(success ? "reminder_surface_success_l_24" : "reminder_surface_abnormal_l_24")));
    toast->setAnchorOffset({0, KLiteStyle::px(kToastOffset)});
    toast->setContentsMargins(KLiteStyle::dpiScaledMargins(10, 8, 10, 8));
    toast->setShowUpDuration(kToastFadeMs);
    toast->setShowStayDuration(kToastStayMs);
    toast->setShowOffDuration(kToastFadeMs);
    m_toast = toast;
    toast->show(anchor, Qt::AlignTop);
    return true;
}

void KZephItemQuickAccess::showSuccess(const QString &text)
{
    showToast(currentMainWindow(), text, true);
}

void KZephItemQuickAccess::showFailure(const QString &text)
{
    showToast(currentMainWindow(), text, false);
}
