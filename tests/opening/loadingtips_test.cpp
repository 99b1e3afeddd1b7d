#include "opening/defaulttipswidget.h"
#include "opening/loadingtipsproxy.h"
#include "plugins/installation.h"

#include "support/config.h"
#include "support/looks.h"
#include "support/suite.h"

namespace {

struct LoadingTips : testing::Test
{
    test::Suite suite;
    KZephLoadingTipsProxyV2 &tips = *KZephLoadingTipsProxyV2::instance();
    QWidget host;
};

TEST_F(LoadingTips, ThePluginServesLaterDocumentsUntilTheSuiteQuits)
{
    test::installOptionalPlugins();
    EXPECT_FALSE(tips.loadDll());
    test::settle();
    EXPECT_FALSE(tips.loadDll()) << "loaded only now, so its data is not ready";
    test::settle();
    EXPECT_TRUE(tips.loadDll());

    tips.ensurePluginWidget(&host, KZephPluginWidget::Pdf, false);
    EXPECT_EQ(host.property("tips").toString(), "pdf");
    tips.ensureStopCarousel(&host);
    EXPECT_EQ(host.property("tips").toString(), "stopped");

    QMetaObject::invokeMethod(qApp, "aboutToQuit");
    tips.ensurePluginWidget(&host, KZephPluginWidget::Writer, false);
    EXPECT_EQ(host.property("tips").toString(), "stopped");
}

TEST_F(LoadingTips, WithoutThePluginTheDefaultTipIsShown)
{
    for (int document = 0; document < 3; ++document)
        EXPECT_FALSE(tips.loadDll());
    EXPECT_EQ(test::logged("isShowPluginTips DataNotReady"), 2);
    tips.ensureStopCarousel(&host);

    EXPECT_TRUE(tips.isAllEnable());
    test::setPluginSetting("kzephloadingtips/all_enable", false);
    EXPECT_FALSE(tips.isAllEnable());

    KLoadingtipsDefaultWidgetV2 widget;
    widget.resize(560, 110);
    test::screenshotSkins(&widget, "default-tips");
    EXPECT_EQ(test::logged("missing"), 0);
}

TEST_F(LoadingTips, ReportsHowLongAnExistingDocumentTook)
{
    const QString path = test::writeFile(test::homePath("Budget.xlsx"), QByteArray(1536, 'x'));
    LoadingInfoV2 record;
    record.bNewCreate = true;
    tips.recordStartOpenFile(record);
    tips.recordFinishLoading(path, KZephPluginWidget::Spreadsheet);

    record.bNewCreate = false;
    record.bCloudFile = true;
    tips.recordStartOpenFile(record);
    test::advance(850ms);
    tips.recordFinishLoading(test::writeFile(test::homePath("Empty.xlsx"), ""), KZephPluginWidget::Spreadsheet);
    tips.recordFinishLoading(path, KZephPluginWidget::Spreadsheet);

    ASSERT_EQ(test::events("doc_open_tiploadingtime").size(), 1);
    test::Fields fields = test::lastEvent("doc_open_tiploadingtime");
    EXPECT_GE(fields.take("time").toInt(), 850);
    EXPECT_EQ(fields, test::Fields({{"type", "ygo"}, {"version", "v1.1"}, {"size", "1.5"}, {"isclouddoc", "1"}}));
}

} // namespace
