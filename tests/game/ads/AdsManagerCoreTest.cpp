/*
 * Runs the mediation ads manager in a fixture scene and checks its start-up, gates, identifier
 * checks, banners and coin reward. Every test calls Start, whose optional lambda sets the
 * manager's fields; overrides and stored keys that must affect the start-up are set before that
 * call. Seconds then moves time on so that delayed steps and network answers arrive, and results
 * are read from the manager, PlayerPrefs, MobileAds and the log. Restart begins another run on the
 * same stored keys, which shows what outlasts a run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/MobileAds.h"
#include "game/data/PrefKeys.h"
#include "game/match/SceneTable.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using Manager = AdsManager_AdmobMediation;
using IT = Manager::InterstitialType;

class AdsManagerCore : public test::AdsFixture {};

TEST_F(AdsManagerCore, FirstStartInitialisesLogsTheAdaptersAndPreloadsTwoBannersHidden) {
    Start();
    Seconds(0.2f);  // the app-open choice follows the start-up by 0.1 s
    EXPECT_EQ(AdmobLog("Adapter: YewcrestHouseAds initialized."), 1);
    EXPECT_EQ(AdmobLog("Mobile Ads (house ads mediation) Initilized."), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kIsResession), 1);
    EXPECT_FALSE(ads().banner(BannerType::SmallBannerType).view) << "banners wait 4 s after the start-up";
    // Takes the clock to about 4.5 s: past the 4 s wait, with half a second left for the network
    // to answer both loads.
    Seconds(4.3f);
    for (BannerType kind : {BannerType::SmallBannerType, BannerType::LargeBannerType}) {
        const auto& slot = ads().banner(kind);
        ASSERT_TRUE(slot.view);
        EXPECT_TRUE(slot.isLoaded);
        EXPECT_FALSE(slot.view->isVisible());
        EXPECT_FALSE(slot.isShow);
    }
    EXPECT_EQ(ads().banner(BannerType::LargeBannerType).view->position(), AdPosition::BottomRight);
    EXPECT_EQ(AdmobLog("SmallBanner Loaded"), 1);
    EXPECT_EQ(AdmobLog("LargeBanner Loaded"), 1);
}

TEST_F(AdsManagerCore, TestModeServesTheNetworksTestUnitsForEveryKindWithEverySwitchOff) {
    Start([](Manager& m) {
        m.isTestMode = true;
        // These switches are off, so the static interstitial and the small banner further down can
        // succeed only because test mode overrides them.
        m.isSmallBannerIdAvailable = m.isLargeBannerIdAvailable = m.isInterstitialStaticIdAvailable = false;
    });
    const struct {
        // A reference to the manager's own string, so the loop compares what the manager holds
        // after Start.
        const std::string& id;
        const char* unit;
    } cases[] = {
        {ads().smallBannerID, MobileAds::kTestBannerUnit},
        {ads().smallBannerGamePlayID, MobileAds::kTestBannerUnit},
        {ads().largeBannerID, MobileAds::kTestBannerUnit},
        {ads().adaptiveBannerID, MobileAds::kTestBannerUnit},
        {ads().smartBannerID, MobileAds::kTestBannerUnit},
        {ads().interstitialID, MobileAds::kTestVideoInterstitialUnit},
        {ads().interstitialStaticID, MobileAds::kTestInterstitialUnit},
        {ads().interstitialWithoutFBID, MobileAds::kTestVideoInterstitialUnit},
        {ads().rewardedID, MobileAds::kTestRewardedUnit},
        {ads().rewardedInterstitialID, MobileAds::kTestRewardedInterstitialUnit},
        {ads().appOpenID, MobileAds::kTestAppOpenUnit},
        {ads().nativeID, MobileAds::kTestNativeUnit},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id, c.unit);
    ads().LoadInterstitial(IT::interstitialStatic);
    EXPECT_TRUE(ads().interstitialAd(IT::interstitialStatic)) << "test mode turns every kind on";
    ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Top);
    EXPECT_TRUE(ads().banner(BannerType::SmallBannerType).view);
}

TEST_F(AdsManagerCore, AnOfflineStartNeverInitialisesInThatRun) {
    // Must come before Start, because reachability is checked during the start-up.
    Network::SetOverride(false);
    Start();
    EXPECT_EQ(ads().initilizeStatus, Manager::InitilizeStatus::None);
    EXPECT_EQ(MemoryEvents(), 0) << "the reachability gate comes before the memory read";
    // The connection is back, but neither request below starts the network in this run. A start
    // that was tried and Failed behaves differently: in the next test a request begins it again.
    Network::SetOverride(true);
    ads().LoadInterstitial(IT::interstitial);
    ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
    Seconds(1);
    EXPECT_EQ(MobileAds::initializeCount(), 0);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_FALSE(ads().banner(BannerType::SmallBannerType).view);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kIsResession), 0) << "the preload choice was never made";
}

TEST_F(AdsManagerCore, AStartWithoutStatusFailsAndTheNextRequestStartsAgain) {
    Network("fail-init=1");
    Start();
    EXPECT_EQ(ads().initilizeStatus, Manager::InitilizeStatus::Failed);
    Network("fail-init=0");
    // This request finds Failed and begins a new start, but produces no ad itself; the caller has
    // to ask again once the status is Initilized.
    ads().LoadInterstitial(IT::interstitial);
    EXPECT_EQ(ads().initilizeStatus, Manager::InitilizeStatus::Initilizing);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial)) << "the request itself is refused";
    Seconds(0.3f);
    EXPECT_EQ(ads().initilizeStatus, Manager::InitilizeStatus::Initilized);
    EXPECT_EQ(MobileAds::initializeCount(), 2);
}

TEST_F(AdsManagerCore, MemoryGateIsLowAtOrBelowItsThresholdAndSendsTheBucket) {
    Start([](Manager& m) { m.isMemoryThreshold = true; });
    // Thresholds are in megabytes and the figure in kilobytes, so 300 * 1024 = 307200 kB meets a
    // threshold of 300 and is low. The label limits are exclusive: 51199 kB is just under 50 *
    // 1024 = 51200 and reads "less than 50", while 51200 itself falls in "less than 100".
    struct Case {
        long kb;
        int threshold;
        bool low;
        const char* label;
    } cases[] = {
        {300 * 1024, 300, true, "less than 350"},      // exactly the threshold counts as low
        {301 * 1024, 300, false, "greater than 500"},  // not low: the label says so whatever the figure
        {500 * 1024, -1, true, "greater than 500"},    // -1 means 500 MB; 512000 kB is no bucket below 500
        {499 * 1024, -1, true, "less than 500"},      {501 * 1024, -1, false, "greater than 500"},
        {51199, 200, true, "less than 50"},           {51200, 200, true, "less than 100"},
        {204799, 200, true, "less than 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kb);
        SetMemoryKb(c.kb);
        const int before = MemoryEvents();
        EXPECT_EQ(ads().IsLowMemory(c.threshold), c.low);
        EXPECT_EQ(Manager::memoryAvailable, c.kb);
        EXPECT_EQ(MemoryEvents(), before + 1);
        EXPECT_EQ(LastMemoryLabel(), c.label);
    }
    ads().isLowMemoryAnalytics = false;  // the plain gate: same rule, no event
    SetMemoryKb(300 * 1024);
    const int before = MemoryEvents();
    EXPECT_TRUE(ads().IsLowMemory(300));
    EXPECT_FALSE(ads().IsLowMemory(299));
    EXPECT_EQ(MemoryEvents(), before);
}

TEST_F(AdsManagerCore, MissingMemoryFileIsNeverLowAndReportsTheDefaultBucket) {
    Start();
    Manager::memInfoFile = (dir.path() / "no-such-file").string();
    // A threshold of 100000 MB would make any ordinary figure low, so false shows that a missing
    // figure never counts as low. The event is sent all the same.
    EXPECT_FALSE(ads().IsLowMemory(100000));
    EXPECT_EQ(LastMemoryLabel(), "defaultValue");
}

TEST_F(AdsManagerCore, WithTheMemorySwitchOffNothingIsReadOrSent) {
    Start([](Manager& m) { m.isMemoryThreshold = false; });
    // 10 kB is far below the 200 MB asked about, so a gate that still ran would answer true.
    SetMemoryKb(10);
    // The field is static and may hold an earlier figure; zeroing it makes a read visible as 10.
    Manager::memoryAvailable = 0;
    const int before = MemoryEvents();
    EXPECT_FALSE(ads().IsLowMemory(200));
    ads().LoadInterstitial(IT::interstitial);
    EXPECT_TRUE(ads().interstitialAd(IT::interstitial));
    EXPECT_EQ(Manager::memoryAvailable, 0) << "the memory file was read";
    EXPECT_EQ(MemoryEvents(), before);
}

TEST_F(AdsManagerCore, IdentifierWithSpacesIsCleanedOnceAndItsVerdictKeptForLaterRuns) {
    Start();
    // Spaces at the start, in the middle and at the end. IsValidID takes the string by reference
    // and rewrites it in place.
    std::string id = " ca-app-pub-12 34/56 ";
    EXPECT_TRUE(ads().IsValidID(id, "Smart Banner"));
    EXPECT_EQ(id, "ca-app-pub-1234/56");
    // The verdict is stored under the label passed in, not under the identifier; the default of -1
    // tells "no verdict yet" from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Smart Banner", -1), 1);

    Restart();
    std::string again = " ca-app-pub-12 34/56 ";
    EXPECT_TRUE(ads().IsValidID(again, "Smart Banner"));
    EXPECT_EQ(again, " ca-app-pub-12 34/56 ") << "the stored verdict answers; nothing is cleaned";
}

TEST_F(AdsManagerCore, IdentifierOfTheWrongFormDisablesItsKindForGoodWithOneErrorLine) {
    Start([](Manager& m) { m.interstitialID = "pub-3940256099942544"; });
    ads().LoadInterstitial(IT::interstitial);
    // The second request meets the stored 0 and stops there, which keeps the error line at one.
    ads().LoadInterstitial(IT::interstitial);
    EXPECT_EQ(CountLog("Invalid ID Found Against 'interstitial'"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("interstitial", -1), 0);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_FALSE(ads().interstitialAd(IT::interstitialStatic)) << "no fall-back for a bad identifier";

    Restart([](Manager& m) { m.interstitialID = "ca-app-pub-1/2"; });
    ads().LoadInterstitial(IT::interstitial);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial)) << "the 0 verdict holds even for a mended identifier";
    // Restart begins with a fresh log count, otherwise the line from the first run would still be
    // found.
    EXPECT_EQ(CountLog("Invalid ID Found Against 'interstitial'"), 0);
}

TEST_F(AdsManagerCore, WithTheDebugLogOffOnlyTheErrorLinesAreWritten) {
    Start([](Manager& m) {
        m.isDebugLog = false;
        m.smallBannerID = "wrong";
    });
    Seconds(4.5f);
    ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
    ads().LoadInterstitial(IT::interstitial);
    Seconds(0.5f);
    for (const auto& line : logLines()) EXPECT_EQ(line.find("Admob Log :"), std::string::npos) << line;
}

TEST_F(AdsManagerCore, RemovedAdsStopsBannersInterstitialsAndAppOpenForGoodButNotRewarded) {
    Start();
    Seconds(4.3f);
    ads().LoadInterstitial(IT::interstitialStatic);
    Seconds(0.2f);
    ads().RemovedAdsSuccess();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kRemoveAds), 1);
    // The slot keeps its pointer to the view after the removal, which is why destroyed() can still
    // be asked.
    EXPECT_TRUE(ads().banner(BannerType::SmallBannerType).view->destroyed());
    Seconds(0.1f);
    EXPECT_EQ(AdmobLog("RemoveAds Successful"), 1);

    Restart();
    // Waits out the 4 s preload delay, or the missing small banner would prove nothing.
    Seconds(4.3f);
    ads().ShowBanner(BannerType::AdaptiveBannerType, AdPosition::Bottom);
    ads().LoadInterstitial(IT::interstitial);
    ads().LoadAppOpenAd();
    ads().LoadRewardedAd(Manager::RewardedType::rewardedVideo);
    EXPECT_FALSE(ads().banner(BannerType::SmallBannerType).view) << "not even preloaded after a restart";
    EXPECT_FALSE(ads().banner(BannerType::AdaptiveBannerType).view);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_TRUE(ads().rewardedAd);
}

// The second network's spelling of the key removes the main network's ads as well.
TEST_F(AdsManagerCore, TheSecondNetworksRemoveAdsKeyStopsTheMainNetworkToo) {
    // Written straight to the store, without RemovedAdsSuccess, so the main manager has to honour
    // this key itself.
    PlayerPrefs::SetInt(PrefKeys::kRemoveAdsSecond, 1);
    Start();
    Seconds(4.3f);
    ads().ShowBanner(BannerType::AdaptiveBannerType, AdPosition::Bottom);
    ads().LoadInterstitial(IT::interstitial);
    ads().LoadAppOpenAd();
    EXPECT_FALSE(ads().banner(BannerType::SmallBannerType).view);
    EXPECT_FALSE(ads().banner(BannerType::AdaptiveBannerType).view);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_FALSE(ads().IsAppOpenAdLoaded());
}

TEST_F(AdsManagerCore, DelayedActionsWaitRealTimeAndStopWithTheManager) {
    Start();
    int ran = 0;
    // With the game's time stopped, an action delayed in scaled time would never run.
    Time::SetTimeScale(0);
    ads().ActionsPerformWithDelay([&] { ++ran; }, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s reaches 0.55 s and the action runs.
    Seconds(0.45f);
    EXPECT_EQ(ran, 0);
    Seconds(0.1f);
    EXPECT_EQ(ran, 1);
    ads().ActionsPerformWithDelay([&] { ++ran; }, 0.1f);
    // Deactivating the object drops the waiting action: 0.3 s is three times its delay, and the
    // count stays at 1.
    ads().gameObject().SetActive(false);
    Seconds(0.3f);
    EXPECT_EQ(ran, 1);
}

TEST_F(AdsManagerCore, TheAdInspectorOpensOverTheGameAndLogsItsClosing) {
    Start();
    ads().ShowAdInspector();
    EXPECT_TRUE(MobileAds::adInspectorOpen());
    MobileAds::CloseAdInspector();
    Seconds(0.1f);
    EXPECT_EQ(AdmobLog("Failed to Show Ad Inspector. error :"), 1);
}

TEST_F(AdsManagerCore, ALaterManagerStaysUnregisteredAndTheFirstSurvivesSceneLoads) {
    Start();
    Manager* first = &ads();
    // The new scene brings its own manager, so the final check passes only if the first one
    // outlives the load and the newcomer leaves Instance alone.
    BuildScene([](Scene& s) { s.CreateGameObject("second").AddComponent<Manager>(); },
               std::string(SceneTable::Name(SceneId::Menu)), SceneTable::Index(SceneId::Menu));
    StepFrame();
    EXPECT_EQ(Manager::Instance.Get(), first);
}

TEST_F(AdsManagerCore, TheFreeCoinsRewardAddsAHundredToTheBalanceAndOtherRewardsNothing) {
    Start();
    struct Case {
        const char* name;
        int before, after;
    } cases[] = {{"FreeCoins", 250, 350}, {"FreeCoins", 0, 100}, {"", 250, 250}, {"Revive", 40, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.before);
        // Each case writes its own balance, so none depends on the one before. The name alone
        // selects the grant: "FreeCoins" turns 250 into 350, "Revive" leaves 40 as it is.
        PlayerPrefs::SetInt(PrefKeys::kTotalCoins, c.before);
        ads().rewardedAdName = c.name;
        ads().GetRewardCustomCode();
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalCoins), c.after);
    }
}

}  // namespace
}  // namespace yc
