/*
 * Checks small display widgets by what they show: path rows, eliding labels, notices, the sync
 * tip, the spinner, a flat button and a label dialog. Visible label texts, geometry, painted
 * pixels and emitted signals are compared after the event loop has settled, since layouts are done
 * by then. Paths and names in several scripts and widths look for clipped text. The last test puts
 * many of the controls on one themed sheet and searches the log for resources that were not found.
 */
#include "controls/bigerrortipwidget.h"
#include "controls/buttons.h"
#include "controls/easyflatbutton.h"
#include "controls/filelabeldialog.h"
#include "controls/labels.h"
#include "controls/navigatepathwidget.h"
#include "controls/statuswidgets.h"
#include "support/config.h"
#include "support/testing.h"
#include "widgets/litelabel.h"

#include <QBoxLayout>
#include <QTextDocumentFragment>

using namespace knubodlg;

namespace {

// Nine folders, too many for one line at the widths used here.
const QString kLongPath = "TYX Cloud Document\\Projects\\Harbour bridge\\Planning\\Minutes\\2024\\Second quarter\\"
                          "Steering committee\\Drafts";

/// The visible labels in reading order, with ">" for one that shows a picture.
QString shownTexts(const QWidget &widget)
{
    // The key is (y, x), and a QMap iterates in key order, so the texts come out line by line and
    // from left to right.
    QMap<std::pair<int, int>, QString> texts;
    for (const QLabel *label : widget.findChildren<QLabel *>()) {
        const QPoint place = label->mapTo(&widget, QPoint());
        if (label->isVisible())
            texts.insert({place.y(), place.x()}, label->text().isEmpty() ? ">" : label->text());
    }
    return QStringList(texts.values()).join("");
}

// The row starts without a parent; adding it to the layout hands it to the window, which deletes
// it.
class PathWidget : public testing::Test
{
protected:
    PathWidget()
    {
        (new QVBoxLayout(&window))->addWidget(row);
        window.setFixedWidth(280);
        window.show();
    }

    // The labels are read only after settling, because their positions come from the layout.
    QString show(const QString &path)
    {
        row->setPath(path);
        test::settle();
        return shownTexts(*row);
    }

    QWidget window;
    NavigatePathWidget *row = new NavigatePathWidget;
};

TEST_F(PathWidget, ShowsEveryFolderThatFitsAndNamesTheDrive)
{
    // Both separators split the path, and "<b>" has to appear as typed, not as markup.
    EXPECT_EQ(show("D:\\Work/<b>Plans"), "Ddisk>Work><b>Plans");
    // Nothing was left out, so there is no tool tip.
    EXPECT_EQ(row->pathToolTip(), "");
    test::supportModules({"TabPathShowSystemPath"});
    EXPECT_EQ(show("D:\\Work"), "D:>Work");
    EXPECT_EQ(show(""), "");
}

TEST_F(PathWidget, LeavesOutTheMiddleOfALongPathAndIsClickedAnywhere)
{
    EXPECT_EQ(show(kLongPath + "2"), "TYX Cloud Document>...>Drafts2");
    // Measured while the path still takes a single line, as the unit for the height and the click
    // position below.
    const int oneLine = row->height();

    // From now on folders are added from the left across two lines, and only what does not fit
    // before the last one becomes "...".
    row->setFillFromLeft(true);
    EXPECT_THAT(show(kLongPath).toStdString(),
                testing::MatchesRegex(R"(TYX Cloud Document>Projects>.*>\.\.\.>Drafts)"));
    EXPECT_NEAR(row->height(), 2 * oneLine, 3);
    EXPECT_EQ(row->pathToolTip(), QString(kLongPath).replace("\\", " > "));

    QSignalSpy clicks(row, &NavigatePathWidget::clicked);
    // Sent to the window and not to the row, so it lands on whatever child lies there, on the
    // second line. It must still count as one click on the row.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, row->pos() + QPoint(20, oneLine + 8));
    EXPECT_EQ(clicks.size(), 1);

    show("<b>x\\" + kLongPath);
    // The tool tip is rich text, so a folder called "<b>x" has to be escaped. Reading the HTML
    // back as plain text must return the name unchanged.
    EXPECT_TRUE(QTextDocumentFragment::fromHtml(row->pathToolTip()).toPlainText().startsWith("<b>x > TYX"));
}

TEST_F(PathWidget, ClipsNothingInAnyScriptOrWidth)
{
    row->setFillFromLeft(true);
    const QString cjk = "季度财务报告";
    // Covers folders with spaces, a single word without any place to break, scripts written
    // without spaces, and right-to-left text with a trailing separator.
    const QStringList paths{kLongPath,
                            "/home/ada/Documents/Harbour bridge/Planning/Minutes",
                            QString(200, 'W'),
                            "Cloud\\" + cjk.repeated(12),
                            cjk.repeated(9) + "\\" + cjk + "\\" + cjk.repeated(3),
                            QString("التقرير المالي\\").repeated(9)};
    for (int width = 160; width < 400; width += 23) {
        window.setFixedWidth(width);
        for (const QString &path : paths) {
            const QString shown = show(path);
            // At most three lines, each as high as the font plus two pixels.
            EXPECT_LE(row->height(), 3 * (row->fontMetrics().height() + 2)) << width << ' ' << qPrintable(shown);
            for (const QLabel *label : row->findChildren<QLabel *>()) {
                const QRect place(label->mapTo(row, QPoint()), label->size());
                // Hidden labels are left out, since the layout does not place them.
                EXPECT_TRUE(label->isHidden() || row->rect().contains(place)) << width << ' ' << qPrintable(shown);
            }
        }
    }
}

TEST(ElidingLabel, ShowsBothEndsOfALongNameOnTwoLines)
{
    KLiteClickableCotnentLabelEx label;
    label.setFixedWidth(160);
    label.setText(kLongPath);
    label.show();
    test::settle();
    // getText() keeps the full name, while text() below returns the shortened one that is shown.
    EXPECT_EQ(label.getText(), kLongPath);
    EXPECT_EQ(label.textLabel()->shownLines().size(), 2);
    EXPECT_TRUE(label.text().startsWith("TYX") && label.text().endsWith("Drafts") && label.text().contains(u'…'));
}

TEST(DelayedWidgets, KeepWhatIsSetBeforeTheirFirstShow)
{
    // Text and button state are set before the first show and must still apply once the contents
    // appear.
    KBigErrorTipWidget notice;
    notice.setText("Service upgrade", "Save a copy");
    notice.setButtonVisible(false);
    notice.show();
    EXPECT_TRUE(shownTexts(notice).contains("Service upgrade"));
    EXPECT_EQ(notice.findChild<KEasyFlatButton *>()->text(), "Save a copy");
    EXPECT_TRUE(notice.findChild<KEasyFlatButton *>()->isHidden());

    KDriveDataProgressingWidget progress;
    progress.setText("Uploading");
    progress.show();
    EXPECT_TRUE(shownTexts(progress).contains("Uploading"));
}

TEST(SyncTip, StaysWhileThePointerIsOnItOrOnItsIcon)
{
    KCloudFileTipInfoWidget tip;
    tip.setTexts("Synchronised by ", "desktop sync", ",", "also on your other devices");
    tip.move(200, 200);
    test::screenshotSkins(&tip, "sync-tip");
    // Positions are relative to the tip. (8, -10) is just above its left corner, where the icon is
    // expected, and counts as being on it; (60, -10) is equally high but beside the icon.
    for (const auto &[pointer, stays] : {std::pair(QPoint(30, 30), true), {{8, -10}, true}, {{60, -10}, false}}) {
        tip.show();
        // The tip must be shown already, as mapToGlobal() depends on where it stands.
        QCursor::setPos(tip.mapToGlobal(pointer));
        test::settle();
        tip.show();
        tip.delayHide();
        test::advance(250ms);
        EXPECT_EQ(tip.isVisible(), stays);
    }
}

TEST(SyncTip, CentresItsFirstLineAndTellsOfTheClickWhileItIsStillShown)
{
    // On the heap, because the handler for its click deletes it.
    auto *tip = new KCloudFileTipInfoWidget;
    tip->setTexts("Synchronised by ", "desktop sync", ",", "also on your other devices");
    tip->show();
    test::settle();
    auto *title = tip->findChild<KLiteClickableLabel *>();
    ASSERT_TRUE(title);
    for (const QLabel *label : title->parentWidget()->findChildren<QLabel *>()) {
        if (label->text() != "also on your other devices") {
            EXPECT_EQ(label->alignment(), Qt::AlignCenter) << qPrintable(label->text());
        }
    }

    bool shownAtClick = false;
    QObject::connect(tip, &KCloudFileTipInfoWidget::sigSyncClicked, [&] {
        // Read before the deletion. The emission returns into a tip that no longer exists, so
        // nothing after it may touch the tip or its title.
        shownAtClick = tip->isVisible();
        delete tip;
    });
    emit title->labelClicked();
    EXPECT_TRUE(shownAtClick);
}

TEST(Spinner, EndsAfterItsTimeOrWhenItIsHidden)
{
    KNubodlgRotatableIconButton spinner;
    spinner.show();
    QSignalSpy ends(&spinner, &KNubodlgRotatableIconButton::rotationEnded);
    // Stopping a spinner that does not turn must not count as an end; the single end expected
    // further down relies on this.
    spinner.stopRotation();
    // The first argument is in seconds: it still turns after 1 s and has ended once 60 more have
    // passed.
    spinner.startRotation(60, 2, true);
    test::advance(1s);
    EXPECT_TRUE(spinner.isRotating());
    test::jump(60s);
    test::advance(50ms);
    EXPECT_EQ(ends.size(), 1);

    spinner.startRotation(300, 2, true);
    spinner.hide();
    // Hiding ends the rotation at once, without any time passing and long before the 300 seconds
    // are over.
    EXPECT_EQ(ends.size(), 2);
}

TEST(Spinner, TakesConnectionsByNameToItsAreaSignals)
{
    KNubodlgRotatableIconButton spinner;
    QObject receiver;
    // Connections by name are resolved at run time, so a renamed signal would still compile and
    // show up only as a failed connect here.
    for (const char *area :
         {SIGNAL(iconAreaClicked()), SIGNAL(textAreaClicked()), SIGNAL(iconAreaToolTip()), SIGNAL(textAreaToolTip())})
        EXPECT_TRUE(QObject::connect(&spinner, area, &receiver, SLOT(deleteLater()))) << area;
    EXPECT_TRUE(QObject::connect(&spinner, SIGNAL(clicked()), &spinner, SLOT(onClicked())));
    QSignalSpy iconClicks(&spinner, SIGNAL(iconAreaClicked()));
    spinner.click();
    EXPECT_TRUE(iconClicks.isEmpty()) << "no mode tells the icon's click from the text's";
}

TEST(FlatButton, FallsBackToItsNormalColours)
{
    KEasyFlatButton button;
    button.resize(40, 20);
    // The empty colours are invalid ones. Pressed, the button has none of its own and paints the
    // normal red; disabled, it uses the grey it was given.
    button.setBackgroundColors(Qt::red, {}, {}, Qt::gray);
    const auto colour = [&] { return button.grab().toImage().pixelColor(20, 10); };
    button.setDown(true);
    EXPECT_EQ(colour(), Qt::red);
    button.setEnabled(false);
    EXPECT_EQ(colour(), Qt::gray);
}

TEST(FileLabelDialog, NamesTheButtonAndNotItsResult)
{
    KFileLabelDialog dialog(nullptr, KLiteContentDlg::IconType::Warning);
    QList<int> closings;
    QObject::connect(&dialog, &KFileLabelDialog::closeDlg, [&](int button) { closings << button; });
    dialog.onLeftButtonClicked();
    dialog.reject();
    // The signal carries the button, not the dialog's result code. Closing by reject() involves no
    // button and so reports NoButton.
    EXPECT_THAT(closings, testing::ElementsAre(KLiteContentDlg::AcceptButton, KLiteContentDlg::NoButton));
}

TEST(Controls, FindAllTheirIconsAndThemeEntries)
{
    KLiteWidget sheet;
    sheet.applyThemeClass("KZephDocTabStatusPane");
    sheet.setFixedWidth(350);
    auto *layout = new QVBoxLayout(&sheet);
    // Adding to the layout makes the sheet the owner. The concrete type is returned so that its
    // setters can be called on the spot.
    const auto add = [layout](auto *widget) {
        layout->addWidget(widget);
        return widget;
    };

    add(new KAutoWrapLabel)->setFullText("季度财务报告 التقرير المالي Minutes of the quarterly planning meeting.docx");
    auto *title = add(new KLiteClickableCotnentLabelEx);
    title->setIcon(KDrawHelper::loadFileIconByType("tyx"));
    title->setText(kLongPath);
    // Makes the label paint as hovered without a pointer, so that look is in the picture too.
    title->textLabel()->setAttribute(Qt::WA_UnderMouse);
    auto *path = add(new NavigatePathWidget);
    path->setFillFromLeft(true);
    path->setPath(kLongPath);
    add(new KDriveDataProgressingWidget)->setText("Uploading 42%");
    add(new KBigErrorTipWidget)
        ->setText("The enterprise service is being upgraded, and new versions cannot be saved.", "Save a copy");
    auto *storage = add(new KLiteButtonEx);
    storage->setIcon(KDrawHelper::loadIcon("manage_storage"));
    storage->setText("manage storage");
    add(new KNubodlgRotatableIconButton)->setIcon(KDrawHelper::loadIcon("device_loading"));

    test::screenshotSkins(&sheet, "controls");
    // Comes after the screenshots, because painting in each skin is what looks up icons and theme
    // entries. The log text is printed on failure to tell which one was not found.
    EXPECT_EQ(test::logged("missing"), 0) << test::logText();
}

} // namespace
