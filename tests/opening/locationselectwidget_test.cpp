/*
 * Runs the location row against a scripted proxy. The fixture builds the row over a dialog whose
 * accept button starts disabled, and by then the row has asked for the default location, so a test
 * only has to answer. The default and a pick may come in either order. Label text and both target
 * ids are read back together, so an answer that was only partly applied shows.
 */
#include "opening/locationselectwidget.h"

#include "support/looks.h"
#include "support/suite.h"
#include "widgets/litebutton.h"
#include "widgets/litecontentdlg.h"

#include <QLabel>

namespace {

constexpr char kDefaultLocation[] = "getFileCacheMetaDataInfo";

struct LocationSelectWidget : testing::Test
{
    LocationSelectWidget()
    {
        dialog.setButtonEnable(KLiteContentDlg::AcceptButton, false);
        row.resize(380, row.height());
        row.show();
    }

    void answerDefault(const test::Values &values)
    {
        suite.proxy().reply(suite.proxy().last(kDefaultLocation), values);
        test::settle();
    }

    void pick(const QString &answer)
    {
        // The slot is looked up by name at run time: if it is renamed or takes another argument,
        // this still compiles but no pick arrives.
        QMetaObject::invokeMethod(&row, "onModalSelectFolderFinished", Q_ARG(QString, answer));
        test::settle();
    }

    QStringList textAndTargets() const { return {label->text(), row.getTargetGroupId(), row.getTargetParentId()}; }

    test::Suite suite;
    KLiteContentDlg dialog;
    // Members are made in the order written: the row takes the dialog's address, and the label can
    // be found only once the row has made it.
    KLocationSelectWidget row{&dialog, relaystatus::kLocalSaved};
    QLabel *label = row.findChild<QLabel *>({}, Qt::FindDirectChildrenOnly);
};

TEST_F(LocationSelectWidget, ShowsTheDefaultLocationAndThenEachPick)
{
    answerDefault({{"groupId", "g1"}});
    EXPECT_EQ(textAndTargets(), QStringList({"Location: My Cloud Doc", "g1", "0"}));
    EXPECT_TRUE(dialog.button(KLiteContentDlg::AcceptButton)->isEnabled());
    test::screenshotSkins(&row, "location-row");

    pick(R"({"targetGroupId": "g2", "targetParentId": "p9", "rootPath": "Team", "restPath": "<b>A\\B"})");
    // An empty answer keeps the former pick.
    pick("");
    EXPECT_EQ(textAndTargets(), QStringList({"Location: Team\\<b>A\\B", "g2", "p9"}));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    // Group 0 resolves to the group of the default location, g1. The 200 letters force an
    // ellipsis, which has to spare the end of the text.
    pick(QString(R"({"targetGroupId": "0", "targetParentId": "p1", "rootPath": "Top%1End"})").arg(QString(200, 'x')));
    EXPECT_EQ(row.getTargetGroupId(), "g1");
    EXPECT_TRUE(label->text().contains(QChar(0x2026)) && label->text().endsWith("End"));
}

TEST_F(LocationSelectWidget, WithoutADefaultLocationTheDialogStaysDisabled)
{
    answerDefault({});
    EXPECT_EQ(textAndTargets(), QStringList({"Location: ", "", "0"}));
    EXPECT_FALSE(dialog.button(KLiteContentDlg::AcceptButton)->isEnabled());
}

TEST_F(LocationSelectWidget, ALateDefaultLocationDoesNotHideThePick)
{
    pick(R"({"targetGroupId": "g2", "targetParentId": "0", "rootPath": "Team"})");
    answerDefault({{"groupId", "g1"}});
    EXPECT_EQ(textAndTargets(), QStringList({"Location: Team", "g2", "0"}));
}

TEST_F(LocationSelectWidget, ALeftClickOpensThePicker)
{
    auto *link = row.findChild<KLocationSelectLabel *>();
    QTest::mouseClick(link, Qt::RightButton);
    QTest::mouseClick(link, Qt::LeftButton);

    ASSERT_EQ(suite.proxy().count("showLocationSelectDlg"), 1);
    EXPECT_NE(suite.proxy().last("showLocationSelectDlg").arguments["modalConnectName"], "");
    EXPECT_EQ(test::lastEvent("heels_label_uploadreminderclick"), test::Fields({{"button", "path"}}));
}

} // namespace
