/*
 * Checks the manager of the second ad network: the gates before its start, the start itself, and
 * loading, showing and rewarding. A load requested before the network is up starts it and is kept
 * as pending; it runs on success and is dropped on failure. StartSecond builds the shipped scene
 * and switches off automatic loading, so that a test makes its requests itself, while the last
 * test uses Start alone to see the automatic timing. Results come from the manager's flags,
 * PlacementAds, PlayerPrefs and the "Unity Log:" lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/AdsManager_Unity.h"
#include "game/data/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using Second = AdsManager_Unity;
using Status = Second::InitilizeStatus;

class AdsManagerUnity : public test::AdsFixture {
protected:
    // The first scene as shipped, the second manager then set by `configure` before its first frame.
    Second& StartSecond(const std::function<void(Second&)>& configure = {}) {
        Start([&](Manager&) {
            // The lookup is by object name, so the scene must keep an object called
            // AdsManager_Unity that carries this component.
            Second& s = *GameObject::Find("AdsManager_Unity")->GetComponent<Second>();
            s.isAdsAlwaysLoad = false;  // each test drives it by hand
            if (configure) configure(s);
        });
        return second();
    }
    Second& second() { return *Second::Instance(); }
    int UnityLog(std::string_view text) const { return CountLog("Unity Log: " + std::string(text)); }
};

TEST_F(AdsManagerUnity, EveryGateRefusesTheStartSilently) {
    struct Case {
        const char* gate;
        std::function<void(Second&)> set;
    } cases[] = {
        {"no-ads key", [](Second&) { PlayerPrefs::SetInt(PrefKeys::kRemoveAdsSecond, 1); }},
        {"the main manager's remove-ads key", [](Second&) { PlayerPrefs::SetInt(PrefKeys::kRemoveAds, 1); }},
        {"offline", [](Second&) { Network::SetOverride(false); }},
        {"total memory", [](Second&) { SystemInfo::SetSystemMemorySizeOverride(1536); }},
        {"available memory",
         [this](Second& s) {
             s.isMemoryThreshold = true;
             SetMemoryMb(400);
         }},
        {"platform", [](Second&) { PlacementAds::SetSupported(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        Restart();
        Second& unity = second();
        unity.isAdsAlwaysLoad = false;
        // The gate is set after Restart has built the manager, so it is the requests below, not
        // the scene start, that must check it.
        c.set(unity);
        unity.InitilizeSDK();
        unity.LoadInterstitial();
        unity.ShowRewardedAd();
        Seconds(0.3f);
        EXPECT_EQ(PlacementAds::initializeCount(), 0);
        EXPECT_EQ(unity.initilizeStatus, Status::None);
        EXPECT_EQ(UnityLog("SDK Initilizing..."), 0) << "a gate writes no line";
        // Everything is put back so that the next case meets its own gate alone. Clearing the keys
        // matters after "total memory" above all: a low verdict is stored and would go on refusing
        // starts even with 8000 MB reported.
        PlayerPrefs::DeleteAll();
        Network::SetOverride(true);
        SystemInfo::SetSystemMemorySizeOverride(8000);
        SetMemoryMb(2000);
        PlacementAds::SetSupported(true);
    }
}

TEST_F(AdsManagerUnity, TheTotalMemoryVerdictIsTakenOnceForTheInstallation) {
    SystemInfo::SetSystemMemorySizeOverride(1537);
    Second& s = StartSecond();
    EXPECT_FALSE(s.IsLowTotalRAM());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kIsLowTotalRam, -1), 0);

    // Forgets the stored 0; without this the 1536 MB set below would never be looked at.
    PlayerPrefs::DeleteAll();
    SystemInfo::SetSystemMemorySizeOverride(1536);
    EXPECT_TRUE(s.IsLowTotalRAM());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kIsLowTotalRam, -1), 1);
    SystemInfo::SetSystemMemorySizeOverride(16000);
    EXPECT_TRUE(s.IsLowTotalRAM()) << "never recomputed";
    s.InitilizeSDK();
    EXPECT_EQ(PlacementAds::initializeCount(), 0);

    s.NoUnityAdsBelowTotalRAM = Second::MemoryThreshold::_NoThreshold;
    // The stored 1 has to go as well, or an old verdict could answer instead of the new threshold.
    PlayerPrefs::DeleteAll();
    SystemInfo::SetSystemMemorySizeOverride(256);
    EXPECT_FALSE(s.IsLowTotalRAM()) << "no threshold is never low";
}

TEST_F(AdsManagerUnity, TheAvailableMemoryGateCountsWholeMegabytes) {
    Second& s = StartSecond();
    // Kilobytes count as whole megabytes with the remainder dropped: 601 * 1024 - 1023 = 614401 kB
    // gives 600, which is at the rewarded limit of 600 and refused, while 615424 kB gives 601 and
    // passes.
    struct Case {
        long kb;
        bool gateOn;
        bool low;
    } cases[] = {
        {600 * 1024, true, true},         // at the rewarded figure: refused
        {601 * 1024, true, false},        // a megabyte above: through
        {601 * 1024 - 1023, true, true},  // 1023 kB short of 601 MB is still 600
        {100 * 1024, false, false},       // the switch off: no figure matters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kb);
        s.isMemoryThreshold = c.gateOn;
        SetMemoryKb(c.kb);
        EXPECT_EQ(s.IsLowAvailableMemory(s.NoRewardedBelow), c.low);
    }
    s.isMemoryThreshold = true;
    SetMemoryMb(400);
    EXPECT_TRUE(s.IsLowAvailableMemory(-1)) << "-1 is the fixed 400 MB";
    SetMemoryMb(401);
    EXPECT_FALSE(s.IsLowAvailableMemory(-1));
    // The path is a static field of the main manager, and this manager's gate reads the same file.
    Manager::memInfoFile = (dir.path() / "missing").string();
    EXPECT_FALSE(s.IsLowAvailableMemory(10000)) << "no figure lets the request through";
}

TEST_F(AdsManagerUnity, ALoadAskedBeforeTheStartRunsWhenTheNetworkIsUp) {
    Second& s = StartSecond([](Second& u) { u.isDebugLog = true; });
    // Starts the network and returns at once; the load itself waits behind the pending flag until
    // the start succeeds.
    s.LoadRewardedAd();
    EXPECT_EQ(s.initilizeStatus, Status::Initilizing);
    EXPECT_TRUE(s.hasPendingRewardedLoad());
    EXPECT_EQ(UnityLog("SDK Initilizing..."), 1);
    s.InitilizeSDK();
    EXPECT_EQ(PlacementAds::initializeCount(), 1) << "one start at a time";
    ASSERT_TRUE(RunUntil([&] { return s.IsRewardedLoaded(); }, 1.0f));
    EXPECT_EQ(s.initilizeStatus, Status::Initilized);
    EXPECT_FALSE(s.hasPendingRewardedLoad());
    EXPECT_EQ(UnityLog("SDK Initialized."), 1);
    EXPECT_EQ(UnityLog("Rewarded Loading..."), 1);
    EXPECT_EQ(UnityLog("Rewarded Loaded"), 1);
    EXPECT_FALSE(s.IsInterstitialLoaded());
}

TEST_F(AdsManagerUnity, AFailedStartDropsThePendingLoadsAndMayBeTriedAgain) {
    Network("second.fail-init=1");
    Second& s = StartSecond([](Second& u) { u.isDebugLog = true; });
    s.LoadInterstitial();
    s.LoadRewardedAd();
    Seconds(0.3f);
    EXPECT_EQ(s.initilizeStatus, Status::Failed);
    EXPECT_FALSE(s.hasPendingInterstitialLoad());
    EXPECT_FALSE(s.hasPendingRewardedLoad());
    EXPECT_EQ(UnityLog("SDK Initialization Failed. Error: INTERNAL_ERROR , Msg: The network could not start; try "
                       "again later."),
              1);
    Network("second.fail-init=0");
    // Failed allows another start, and this request becomes the load that follows it.
    s.LoadInterstitial();
    ASSERT_TRUE(RunUntil([&] { return s.IsInterstitialLoaded(); }, 1.0f));
    EXPECT_EQ(UnityLog("Interstitial Loaded"), 1);
}

TEST_F(AdsManagerUnity, AnEmptyGameIdGoesBackToNone) {
    Second& s = StartSecond([](Second& u) { u.gameId.clear(); });
    s.InitilizeSDK();
    // Read with no frame in between: the call itself leaves None, not Initilizing or Failed.
    EXPECT_EQ(s.initilizeStatus, Status::None);
}

TEST_F(AdsManagerUnity, ARewardOfThisNetworkGrantsNothingAndASkipNotEvenTheLine) {
    PlayerPrefs::SetInt(PrefKeys::kTotalCoins, 40);
    PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);  // no app-open ad comes up on the return
    Network("second.rewarded.length=1");
    Second& s = StartSecond([](Second& u) { u.isDebugLog = true; });
    // The order matters because the log count is cumulative: the skipped ad leaves it at 0, then
    // the watched one makes it 1. The other way round, the skipped ad would already find 1.
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        s.LoadRewardedAd();
        ASSERT_TRUE(RunUntil([&] { return s.IsRewardedLoaded(); }, 1.0f));
        s.ShowRewardedAd();
        Seconds(0.1f);
        ASSERT_TRUE(PlacementAds::adShowing());
        if (skip) PlacementAds::ClickCloseButton();
        // With the 0.1 s above this makes 1.3 s, past the ad's 1 s length, so the ad that was not
        // skipped has ended by itself.
        Seconds(1.2f);
        EXPECT_FALSE(s.IsRewardedLoaded());
        EXPECT_EQ(UnityLog("GetReward ( )"), skip ? 0 : 1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalCoins), 40);
}

TEST_F(AdsManagerUnity, ANoFillAndAFailedShowClearTheFlagAndAlwaysLoadAsksAgain) {
    Network("second.interstitial.fill=0");
    Second& s = StartSecond([](Second& u) { u.isDebugLog = true; });
    s.InitilizeSDK();
    Seconds(0.2f);
    s.LoadInterstitial();
    Seconds(0.2f);
    EXPECT_FALSE(s.IsInterstitialLoaded());
    EXPECT_EQ(UnityLog("Interstitial FailedToLoad: Error :NO_FILL, msg :No ad to show at the moment."), 1);

    Network("second.interstitial.fill=1,second.interstitial.fail-show=1");
    // Switched on only now, so that no automatic retry can add a second NO_FILL line to the count
    // above.
    s.isAdsAlwaysLoad = true;
    s.LoadInterstitial();
    Seconds(0.2f);
    ASSERT_TRUE(s.IsInterstitialLoaded());
    s.ShowInterstitial();
    Seconds(0.1f);
    EXPECT_EQ(UnityLog("Interstitial FailedToShow: Error :VIDEO_PLAYER_ERROR, msg :The ad could not be played."), 1);
    // No request is made here: the reload follows from the failed show, and 0.2 s gives the
    // network time to answer.
    Seconds(0.2f);
    EXPECT_TRUE(s.IsInterstitialLoaded()) << "loaded again after the failed show";
}

TEST_F(AdsManagerUnity, TheShippedManagerStartsThreeSecondsInAndLoadsBoth) {
    Start();
    Second& s = second();
    EXPECT_EQ(s.initilizeStatus, Status::None);
    // Stops short of the 3 s delay. The wait below ends 4 s in at the latest, which leaves about a
    // second for the start and both loads.
    Seconds(2.5f);
    EXPECT_EQ(s.initilizeStatus, Status::None);
    ASSERT_TRUE(RunUntil([&] { return s.IsInterstitialLoaded() && s.IsRewardedLoaded(); }, 1.5f));
    EXPECT_TRUE(LogContains("Unity Log: SDK Initialized."));
}

}  // namespace
}  // namespace yc
