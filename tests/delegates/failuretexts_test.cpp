/*
 * Checks which text and remedy uploadFailure picks for a failed upload, how sizes are written, and
 * how the tab status delegate passes failure texts on. A helper in the base fixture turns table
 * rows into records and compares the outcome. The derived fixture adds a sample cloud with a
 * company and registers itself as the add-in that hands out the web-API kit. Privileges, settings
 * and sign-in state live in shared objects, so the steps within a test build on each other and
 * keep their order. The company configuration arrives late, and two of the tests compare the text
 * before and after it.
 */
#include "bounddelegate.h"

#include "core/addin.h"
#include "delegates/failuretexts.h"
#include "runtime/zullite.h"
#include "services/enterpriseinfoconfig.h"
#include "services/quonapiproxy.h"
#include "services/retryuploadtaskmgr.h"
#include "services/veskermgr.h"
#include "support/config.h"
#include "syncprocess/cloud/samples.h"

using namespace knubodlg;
using testing::HasSubstr;
using Remedy = UploadFailHandleType;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// One table row. The extra entries carry what only some rows need, such as a company id or a state
// answer. A row that ends after its text expects no remedy and adds nothing to the record.
struct Case
{
    int code;
    QString message;
    qint64 megabytes;
    const char *text;
    Remedy remedy = Remedy::None;
    test::Values more = {};
};

class FailureTexts : public testing::Test
{
protected:
    // The 200 MB rows with code 19 rely on this limit: 200 is over 100, so the text can name
    // 100MB.
    FailureTexts() { suite.proxy().setPrivilege("filesize_limit", 100 * kMiB); }

    static void expect(std::initializer_list<Case> cases)
    {
        for (const Case &row : cases) {
            CloudItemData record = row.more;
            record.setNumber(itemkey::kErrorCode, row.code);
            // The row counts in MiB and the record in bytes, so 200 becomes 209715200. Both
            // factors are qint64, which keeps the 2 TiB row, 2097152 times 1048576, from
            // overflowing.
            record.setNumber(itemkey::kFileSize, row.megabytes * kMiB);
            record.insert(itemkey::kErrorMessage, row.message);
            // The company is read back from the record, so a row chooses it through its
            // groupCorpId entry.
            const Failure failure = uploadFailure(record, record.value(itemkey::kGroupCorpId));
            // A fragment is enough for the text, so a row names just the part that sets it apart,
            // while the remedy must be equal. A failing row doesn't end the loop; the fragment
            // printed with the remedy tells which row it was.
            EXPECT_THAT(failure.text.toStdString(), HasSubstr(row.text));
            EXPECT_EQ(failure.handleType, row.remedy) << row.text;
        }
    }

    test::Suite suite;
};

/// The sample company, with the web-API kit answering for it.
class CompanyFailureTexts : public FailureTexts, public IAddIn
{
protected:
    // The base constructor has already set 100 MiB; the 1024 MiB set here replace it, which is why
    // the company texts speak of 1G. The session of the sample cloud and the signed-in user must
    // both be 2001. ASSERT_TRUE can't be used in a constructor, so a cloud that could not be
    // created is reported and the setup goes on.
    CompanyFailureTexts()
    {
        EXPECT_TRUE(cloud::createSampleCloud(cloud, cloud::SampleDocuments::Without));
        cloud.description().setValue("session/userId", "2001");
        NuboUserInfo user = test::sampleUser();
        user.userId = "2001";
        user.companyId = "70";
        suite.proxy().signIn(user);
        suite.proxy().setPrivilege("filesize_limit", 1024 * kMiB);
        m_kit.init();
        setInstance(this);
    }

    // The instance is cleared here because the kit is destroyed right after this body and the
    // suite of the base class only later. Otherwise a destroyed add-in would still be registered
    // during that teardown.
    ~CompanyFailureTexts() override
    {
        m_kit.unInit();
        setInstance(nullptr);
    }

    bool isFeatureSupported(const QString &) const override { return false; }
    QObject *object() override { return nullptr; }
    bool clearCooperativeDoc(const QString &) override { return false; }
    KNuboDlgQuon::KNubodlgQuonApiProxy *quonApiProxy() override { return &m_kit; }

    // The detail is asked only once the configuration is ready. ASSERT_TRUE returns from this
    // helper alone, so after a timeout the calling test still runs its next lines.
    static void awaitConfig(const std::function<bool(const KEnterpriseInfoConfig &)> &detail)
    {
        const KEnterpriseInfoConfig &config = *KEnterpriseInfoConfig::instance();
        ASSERT_TRUE(test::waitUntil([&] { return config.isConfigReady() && detail(config); }));
    }

    cloud::Folder cloud;
    const test::Values ours{{"groupCorpId", "70"}};
    const test::Values spaceFull{
        {"groupCorpId", "70"}, {"fileState", "3"}, {"errorCode", "36"}, {"errorMessage", "Full"}};

private:
    KNuboDlgQuon::KNubodlgQuonApiProxy m_kit;
};

} // namespace

TEST(PaySize, EndsAtTerabytesAndStartsAtNothing)
{
    // At two decimals 1536 bytes are 1.50KB and the last zero is dropped, while keepZeros leaves
    // 1.00MB. TB is the largest unit, so 2048TB does not turn into another one. The smallest
    // qint64 has no positive counterpart, so negating it would overflow; it has to give 0KB like
    // -1.
    const std::tuple<qint64, bool, int, const char *> cases[] = {
        {1536, false, 2, "1.5KB"},
        {0, false, 2, "0KB"},
        {1048576, true, 2, "1.00MB"},
        {3LL << 40, false, 1, "3TB"},
        {2048LL << 40, false, 2, "2048TB"},
        {-1, false, 2, "0KB"},
        {std::numeric_limits<qint64>::min(), false, 2, "0KB"},
    };
    for (const auto &[bytes, keepZeros, precision, text] : cases)
        EXPECT_EQ(formatPaySize(bytes, keepZeros, precision), text) << bytes;
}

TEST_F(FailureTexts, EachCodeHasItsTextAndRemedy)
{
    const char *ownerFull = "The cloud space of this team owner is full";
    const test::Values stateUnknown{{"isSupportKCooperateArea", "true"},
                                    {"stateMgrInfo", R"({"cloudState": {"majorState": 1}})"}};
    // The same code leads to different results by message and size. Code 32 with Full offers more
    // space at 1 MiB but storage management at 2 TiB (2 * kMiB counted in MiB). Code 19 names
    // 100MB for 200, 1G for 1500 and 2GB for 3000, and the last also changes the remedy. Names and
    // messages with angle brackets must come out escaped.
    expect({
        {32, "", 1, "sync failed"},
        {32, ownerFull, 1, ownerFull},
        {32,
         ownerFull,
         1,
         "occupies <font style=\"font-weight:bold\">&lt;i&gt;Ann</font> space",
         Remedy::None,
         {{"groupCreatorName", "<i>Ann"}}},
        {32, "Full", 1, "Your TYX cloud space is full", Remedy::ExpandSpace},
        {32, "Full", 2 * kMiB, "clean up the cloud space", Remedy::ManageStorage},
        {19, "Large", 200, "exceeds the 100MB upload limit, and", Remedy::UpgradeFileSize},
        {19, "Large", 1500, "exceeds the 1G upload limit. The", Remedy::UpgradeFileSize},
        {19, "Large", 3000, "exceeds the 2GB upload limit. The", Remedy::FileSizeCeiling},
        {5, "x", 1, "not have enough operation rights"},
        {4, "x", 1, "Unable to connect to the server"},
        {-1, "FAILED to check file name", 1, "Failed to check file name"},
        {-4, "Unreadable", 1, "Unreadable", Remedy::FileInaccessible},
        {-6, "Locked", 1, "Locked", Remedy::FileInaccessible},
        {77, "<img src=x> & co", 1, "&lt;img src=x&gt; &amp; co"},
        {0, "", 30, "cannot be queried temporarily", Remedy::None, stateUnknown},
        {0, "", 2048, "exceeds the 1G upload limit"},
    });

    // The capability changes the texts for the same codes and drops the remedy of code 32. It is
    // switched off again because the checks below expect the usual state.
    test::setCapability(zullite::CollaborationService);
    expect({{5, "x", 1, "Check file no permission."}, {4, "x", 1, "File not found."}, {32, "<Full", 1, "&lt;Full"}});
    test::setCapability(zullite::CollaborationService, false);

    // These two states add up: the process is still stopped when the user signs out, and the
    // signed-out text then replaces the bare message.
    suite.proxy().stopNuboProcess();
    expect({{32, "Full", 1, "Full"}});
    suite.proxy().signOut();
    expect({{32, "Full", 1, "has been logged out"}});
}

TEST_F(FailureTexts, RaisedLimitComesBeforeTheGuideWhichIsCounted)
{
    test::supportModules({"LimitUploadTipWithVesker"});
    test::setCloudSetting("usercenter/funcRegSw/EnableNewRetryUpload", true);
    test::setCloudSetting("diffUserIdentify", true);
    KNubodlgRetryUploadTaskMgr::instance();
    KNubodlgVeskErMgr::instance()->requestConfigIfNeeded();
    test::settle();
    // The third row belongs to a company and gets the ordinary text instead of the guide, so three
    // failures count as two shows.
    expect({{32, "Full", 1, "Members get 100 GB", Remedy::ExpandSpace},
            {19, "Large", 200, "too large for your plan", Remedy::UpgradeFileSize},
            {32, "Full", 1, "Your TYX cloud space is full", Remedy::ExpandSpace, {{"groupCorpId", "70"}}}});
    EXPECT_EQ(test::events("vesker_show").size(), 2);

    // 1536 MiB are written as 1.5GB. The new total of 3072 MiB is 3GB, yet the text says 2GB,
    // because it tells the increase and not the total. The 200 MiB file is now below the limit,
    // but code 19 still selects the size text.
    suite.proxy().setPrivilege("filesize_limit", 1536 * kMiB);
    test::setCloudSetting("usercenter/1001/totalsize", 3072 * kMiB);
    expect({{32, "Full", 1, "increased by 2GB", Remedy::ExpandSpace},
            {19, "Large", 200, "within 1.5GB is supported", Remedy::UpgradeFileSize}});
}

TEST_F(FailureTexts, FailedBackupIsExplainedBeforeItIsAnnounced)
{
    test::BoundDelegate delegate;
    KZephTyxSubPage *document = suite.openLocal();
    delegate.bind(document);
    const QSignalSpy announced(delegate.get(), &TabStatusDelegate::sigQueryBackupComplete);
    const test::Values status{{"backupState", "2"}, {"backupErrorCode", "-4"}, {"backupErrorMessage", "Unreadable"}};

    // A status for another path comes first, so the single announcement counted below belongs to
    // the bound document.
    suite.statusMgr().setBackupStatus(test::homePath("Other.docx"), status);
    suite.statusMgr().setBackupStatus(document->getDocPath(), status);
    EXPECT_EQ(announced.size(), 1);
    EXPECT_EQ(delegate->itemValue("custom.fileStateErrorString"), "Unreadable");
    EXPECT_EQ(delegate->itemValue("custom.uploadFailHandleType"), "0");
}

TEST_F(CompanyFailureTexts, AdministratorIsOfferedAPackage)
{
    // Checked before the wait on purpose: without the configuration the text names no amount.
    expect({{36, "Full", 1, "Expand to enjoy more", Remedy::EnterpriseSpace, ours}});
    awaitConfig([](const auto &config) { return config.channelAmount() == 10; });
    // The awaited amount of 10 appears as 10240 GB, 10 times 1024. Company 71 is not the user's
    // own, so it gets the administrator text. 2000 MiB lie between the 1G limit and the 4G of the
    // package, while 30000 MiB are above 20G, which is 20480 MiB.
    expect({{36, "Full", 1, "enjoy 10240 GB of space", Remedy::EnterpriseSpace, ours},
            {36, "Full", 1, "administrator of the enterprise", Remedy::EnterpriseSpace, {{"groupCorpId", "71"}}},
            {19, "Large", 2000, "the 1G limit, upgrading to Team Plus can increase the upload file size limit to 4G",
             Remedy::UpgradeFileSize},
            {19, "Large", 30000, "over 20G is currently not supported", Remedy::UpgradeFileSize}});
}

TEST_F(CompanyFailureTexts, BannerComesFirst)
{
    cloud.description().setValue("companies/70/totalSpace", 0);
    cloud.description().setValue("promotions/cloud_tag_banner/values/text",
                                 "Full. <img src=x> & Team Plus brings 1 TB");
    // Waits for the banner text itself, as readiness alone would not show that it has arrived.
    awaitConfig([](const auto &config) { return !config.cloudTagPanelPolicy().text.isEmpty(); });
    expect({{36, "Full", 1, "Full. &lt;img src=x&gt; &amp; Team Plus brings 1 TB", Remedy::EnterpriseSpace, ours}});
}

TEST_F(CompanyFailureTexts, TextIsChosenAgainOnceWhenTheConfigurationArrives)
{
    cloud.description().setValue("accounts/2001/roleId", kOrdinaryMemberRole);
    KZephTyxSubPage *document = suite.openCloud();
    test::BoundDelegate delegate;
    delegate.bind(document);
    // Starting from the delegate's own record keeps the document's identity, and only the failure
    // entries are laid over it.
    CloudItemData record = delegate->itemData();
    record.insert(spaceFull);
    suite.statusMgr().setItemData(document->getDocPath(), record);
    const auto text = [&] { return delegate->itemValue("custom.fileStateErrorString").toStdString(); };
    EXPECT_THAT(text(), HasSubstr("Expand to enjoy more"));

    awaitConfig([](const auto &) { return true; });
    emit KEnterpriseInfoConfig::instance()->needUpdate();
    EXPECT_THAT(text(), HasSubstr("Contact the administrator"));

    // The spy starts after the first update, so it counts only what the second one causes. An
    // unchanged text must not raise another state change.
    const QSignalSpy changes(delegate.get(), &TabStatusDelegate::sigStateChange);
    emit KEnterpriseInfoConfig::instance()->needUpdate();
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(CompanyFailureTexts, DeferredRecordDoesNotReachAnotherDocument)
{
    KZephTyxSubPage *full = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *other = suite.openCloud("B.docx", "502");
    test::BoundDelegate delegate;
    delegate.bind(full);
    CloudItemData record = delegate->itemData();
    record.insert(spaceFull);
    suite.statusMgr().setItemData(full->getDocPath(), record);

    // The failure of A.docx still waits for the configuration when the delegate moves to B.docx.
    // The update must then leave the file id at 502 and the error text empty.
    delegate.bind(other);
    awaitConfig([](const auto &) { return true; });
    emit KEnterpriseInfoConfig::instance()->needUpdate();
    EXPECT_EQ(delegate->itemValue("fileId"), "502");
    EXPECT_EQ(delegate->itemValue("custom.fileStateErrorString"), "");
}
