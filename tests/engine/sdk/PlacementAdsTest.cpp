/*
 * Drives the placement-based ad network through simulated frames and checks what its listeners
 * hear, in which order and on which thread. A Recorder in the scene serves as every listener and
 * also notes the app's pause and resume, so one list shows how ad and app events interleave.
 * Initialize, Load and Show are each followed by enough stepped time for the answer to arrive. A
 * placement must be loaded after a successful start and before each show. The later tests bring in
 * the first network too, since both share one interstitial cap.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAdScreen.h"
#include "engine/sdk/PlacementAds.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

// Writes down every answer of the network, and on which thread it came.
class Recorder : public Behaviour,
                 public PlacementInitializationListener,
                 public PlacementLoadListener,
                 public PlacementShowListener {
public:
    std::vector<std::string> heard;
    // Taken when the component is constructed, which happens on the test's own thread while the
    // scene is built.
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;

    void Note(std::string what) {
        // Once an answer comes on another thread this stays false, so a single check at the end of
        // a test covers the answers before it.
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        heard.push_back(std::move(what));
    }
    void OnInitializationComplete() override { Note("init"); }
    void OnInitializationFailed(PlacementInitializationError e, const std::string&) override {
        // The message text is dropped and only the error's name is kept, so the tests don't depend
        // on wording.
        Note(std::string("init failed ") + PlacementErrorName(e));
    }
    void OnPlacementLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnPlacementFailedToLoad(const std::string& id, PlacementLoadError e, const std::string&) override {
        Note("load failed " + id + " " + PlacementErrorName(e));
    }
    void OnShowFailure(const std::string& id, PlacementShowError e, const std::string&) override {
        Note("show failed " + id + " " + PlacementErrorName(e));
    }
    void OnShowStart(const std::string& id) override { Note("start " + id); }
    void OnShowClick(const std::string& id) override { Note("click " + id); }
    void OnShowComplete(const std::string& id, PlacementShowCompletionState s) override {
        Note("complete " + id + (s == PlacementShowCompletionState::Completed ? " watched" : " skipped"));
    }
    // Goes into the same list as the ad's answers, so a test can require the start to come before
    // the pause and the ending before the resume.
    void OnApplicationPause(bool paused) override { Note(paused ? "app paused" : "app resumed"); }
};

class PlacementAdsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both networks keep static state, and shown interstitials count for both, so both are
        // reset before and after each test.
        MobileAds::Reset();
        PlacementAds::Reset();
        Application::SetHeadless(true);
        // Short latencies and lengths keep the tests to few frames: 0.1 s is 6 frames, and the 2 s
        // and 3 s lengths let a wait of 3.2 s outlast either format.
        Configure("latency=0.1,init-latency=0.1,interstitial.length=2,rewarded.length=3");
        BuildScene([&](Scene& s) { recorder = &s.CreateGameObject("Recorder").AddComponent<Recorder>(); });
    }
    void TearDown() override {
        MobileAds::Reset();
        PlacementAds::Reset();
        EngineFixture::TearDown();
    }
    void Configure(const char* text) {
        // Parsing starts from the current settings, so a test that names only interstitial.fill
        // keeps the latencies and lengths chosen in SetUp.
        AdNetworkSettings second = PlacementAds::settings();
        ASSERT_TRUE(test::Succeeded(AdNetworkSettings::Parse(text, second)));
        PlacementAds::SetSettings(second);
    }
    // Turns seconds into frames at 60 a second; adding 0.5 before the cut rounds to the nearest,
    // so 0.05 s gives 3 frames and 3.2 s gives 192 even when the float product falls just short.
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The recorder implements all three listener interfaces; the template argument picks the one a
    // call needs.
    template <class L>
    PlacementAds::ListenerRef<L> Listener() {
        return PlacementAds::Listen<L>(recorder);
    }
    // Leaves "init" at the front of the heard list, so tests that start this way look at its end
    // or clear it first.
    void Start() {
        ASSERT_TRUE(PlacementAds::Initialize("5730211", false, Listener<PlacementInitializationListener>()));
        Seconds(0.2f);
        ASSERT_TRUE(PlacementAds::isInitialized());
    }
    std::vector<std::string>& heard() { return recorder->heard; }

    Ref<Recorder> recorder;
};

TEST_F(PlacementAdsTest, StartsForANumericGameIdAndAnswersOnTheMainThreadAfterItsLatency) {
    ASSERT_TRUE(PlacementAds::Initialize("5730211", true, Listener<PlacementInitializationListener>()));
    EXPECT_FALSE(PlacementAds::isInitialized());
    // 3 of the 6 frames of latency; the next wait adds 9 more, which takes it past the due time.
    Seconds(0.05f);
    EXPECT_TRUE(heard().empty()) << "not before its latency";
    Seconds(0.15f);
    EXPECT_EQ(heard(), std::vector<std::string>{"init"});
    EXPECT_TRUE(recorder->allOnMain);
    EXPECT_TRUE(PlacementAds::isInitialized());
    EXPECT_TRUE(PlacementAds::testMode());
}

TEST_F(PlacementAdsTest, AGameIdThatIsNoNumberFailsAndAnEmptyOneIsRefusedAtOnce) {
    // An empty id is turned down by the return value alone: the list checked below holds just the
    // answer for the second call.
    EXPECT_FALSE(PlacementAds::Initialize("", false, Listener<PlacementInitializationListener>()));
    // A non-empty id is accepted here and fails only later, through the listener.
    ASSERT_TRUE(PlacementAds::Initialize("Enter the game id", false, Listener<PlacementInitializationListener>()));
    Seconds(0.2f);
    EXPECT_EQ(heard(), std::vector<std::string>{"init failed INVALID_ARGUMENT"});
    EXPECT_FALSE(PlacementAds::isInitialized());
    // The id is numeric this time, so the failure can come only from the setting; it also shows
    // that a start may be tried again after a failed one.
    Configure("fail-init=1");
    ASSERT_TRUE(PlacementAds::Initialize("5730211", false, Listener<PlacementInitializationListener>()));
    Seconds(0.2f);
    EXPECT_EQ(heard().back(), "init failed INTERNAL_ERROR");
}

TEST_F(PlacementAdsTest, LoadsFollowTheirOwnFillAndAPlacementIsShownOnce) {
    // Only interstitials run dry; rewarded ads keep their own fill, so the two loads below end
    // differently.
    Configure("interstitial.fill=0");
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    Seconds(0.1f);
    EXPECT_EQ(heard().back(), "load failed Android_Interstitial INITIALIZE_FAILED") << "before the start";
    Start();
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    PlacementAds::Load("Android_Rewarded", Listener<PlacementLoadListener>());
    Seconds(0.2f);
    // Both loads wait the same latency and are answered in the order they were asked for, hence
    // the last two entries.
    EXPECT_EQ(heard()[heard().size() - 2], "load failed Android_Interstitial NO_FILL");
    EXPECT_EQ(heard().back(), "loaded Android_Rewarded");
    EXPECT_FALSE(PlacementAds::isLoaded("Android_Interstitial"));
    EXPECT_TRUE(PlacementAds::isLoaded("Android_Rewarded"));

    PlacementAds::Show("Android_Rewarded", Listener<PlacementShowListener>());
    // Show uses up the loaded ad at once, before a frame has run, so the second Show below finds
    // nothing ready.
    EXPECT_FALSE(PlacementAds::isLoaded("Android_Rewarded"));
    PlacementAds::Show("Android_Rewarded", Listener<PlacementShowListener>());
    Configure("interstitial.fill=1");
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    // The rewarded ad runs 3 s and is still up after this wait, so the interstitial loads under it
    // but can't be shown.
    Seconds(0.2f);
    PlacementAds::Show("Android_Interstitial", Listener<PlacementShowListener>());
    Seconds(0.1f);
    // Searched for anywhere in the list, because start and pause entries lie among these failures
    // and their order isn't the point here.
    EXPECT_NE(std::find(heard().begin(), heard().end(), "show failed Android_Interstitial ALREADY_SHOWING"),
              heard().end());
    EXPECT_NE(std::find(heard().begin(), heard().end(), "show failed Android_Rewarded NOT_READY"), heard().end());
    EXPECT_TRUE(recorder->allOnMain);
}

TEST_F(PlacementAdsTest, AShownAdSendsTheAppAwayAndEndsWatchedOrSkipped) {
    Start();
    struct Case {
        const char* placement;
        bool closeEarly;
        const char* ending;
    } cases[] = {
        {"Android_Rewarded", false, "complete Android_Rewarded watched"},
        {"Android_Rewarded", true, "complete Android_Rewarded skipped"},
        {"Android_Interstitial", false, "complete Android_Interstitial watched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // Each case needs a load of its own, since the show before it used up the ad.
        PlacementAds::Load(c.placement, Listener<PlacementLoadListener>());
        Seconds(0.2f);
        // Drops the init and load answers, so entries 0 to 3 below belong to this show alone.
        heard().clear();
        PlacementAds::Show(c.placement, Listener<PlacementShowListener>());
        Seconds(0.1f);
        EXPECT_TRUE(PlacementAds::adShowing());
        EXPECT_EQ(heard(), (std::vector<std::string>{std::string("start ") + c.placement, "app paused"}));
        if (c.closeEarly) {
            // Closing a rewarded ad about 0.1 s into its 3 s must end it as skipped.
            EXPECT_TRUE(PlacementAds::ClickCloseButton());
        }
        // Outlasts the longest ad. For the one closed early the extra time shows that no second
        // ending follows, as the count must still be 4.
        Seconds(3.2f);
        EXPECT_FALSE(PlacementAds::adShowing());
        EXPECT_EQ(heard().size(), 4u);
        EXPECT_EQ(heard()[2], c.ending);
        EXPECT_EQ(heard()[3], "app resumed");
    }
}

TEST_F(PlacementAdsTest, AnAnswerForADestroyedListenerIsDropped) {
    PlacementAds::Initialize("5730211", false, Listener<PlacementInitializationListener>());
    // The answer is still 0.1 s away when its listener goes, so it falls due with nobody to hear
    // it; the start itself must complete all the same.
    Destroy(recorder->gameObject());
    Seconds(0.3f);  // nothing to call, nothing breaks
    EXPECT_TRUE(PlacementAds::isInitialized());
}

TEST_F(PlacementAdsTest, SettingsSplitBetweenTheTwoNetworks) {
    AdNetworkSettings first, second;
    // A plain key goes to the first network and a key prefixed with "second." to the other;
    // without a format name, fill reaches the interstitials as well.
    EXPECT_TRUE(
        test::Succeeded(PlacementAds::ParseSettings("fill=0,second.fill=1,second.rewarded.latency=2", first, second)));
    EXPECT_EQ(first[AdFormat::Interstitial].fill, 0.0f);
    EXPECT_EQ(second[AdFormat::Interstitial].fill, 1.0f);
    EXPECT_EQ(second[AdFormat::Rewarded].latencySeconds, 2.0f);
    // Names only the cap and grace, so the fills parsed above stay in place and the loop below can
    // check them.
    EXPECT_TRUE(
        test::Succeeded(PlacementAds::ParseSettings("interstitial.cap=180,interstitial.grace=120", first, second)));
    EXPECT_EQ(first.interstitialCapSeconds, 180.0f);
    EXPECT_EQ(first.interstitialGraceSeconds, 120.0f);
    // One cap counts both networks: a second-network cap would be accepted and then ignored.
    for (const char* text : {"fill=0,second.fill=7", "second.interstitial.cap=60", "interstitial.cap=-1", "cap=60"}) {
        SCOPED_TRACE(text);
        // The texts fail for different reasons: a fill of 7, a cap on the second network, a
        // negative cap, and a cap without its format.
        ASSERT_FALSE(PlacementAds::ParseSettings(text, first, second));
        EXPECT_EQ(first[AdFormat::Interstitial].fill, 0.0f) << "unchanged on an error";
        EXPECT_EQ(second[AdFormat::Interstitial].fill, 1.0f);
        EXPECT_EQ(first.interstitialCapSeconds, 180.0f);
    }
    // The message has to say which network's part was wrong, as both are set in one text.
    EXPECT_NE(test::FailureOf(PlacementAds::ParseSettings("second.fill=7", first, second)).find("second network"),
              std::string::npos);
}

// The frequency cap of the first network's settings holds the interstitials of both networks:
// none in the session's first seconds, then at most one per cap; a capped load is a no-fill, an ad
// loaded before another went up is refused at its show; rewarded ads are never capped.
TEST_F(PlacementAdsTest, TheInterstitialCapCountsBothNetworksAndLeavesRewardedAlone) {
    AdNetworkSettings first = MobileAds::settings();
    ASSERT_TRUE(test::Succeeded(
        AdNetworkSettings::Parse("latency=0.1,interstitial.length=1,interstitial.cap=10,interstitial.grace=2", first)));
    MobileAds::SetSettings(first);
    Start();
    // Declared before the ads whose callbacks write to it by reference, so it is destroyed after
    // them.
    std::string firstAnswer;
    auto firstInterstitial = [&] {
        auto ad = FullScreenAd::Create(AdFormat::Interstitial, MobileAds::kTestInterstitialUnit);
        // The callbacks are set before LoadAd, so the answer can't arrive without them.
        ad->OnAdFailedToLoad = [&firstAnswer](const AdError& e) { firstAnswer = e.message; };
        ad->OnAdLoaded = [&firstAnswer] { firstAnswer = "loaded"; };
        ad->LoadAd({});
        return ad;
    };

    auto early = firstInterstitial();  // held until answered
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    PlacementAds::Load("Android_Rewarded", Listener<PlacementLoadListener>());
    // Ends about 0.4 s after Start was called, well inside the 2 s of grace.
    Seconds(0.2f);
    EXPECT_EQ(firstAnswer, "No fill: the app's interstitial frequency cap is reached.") << "in the grace seconds";
    EXPECT_EQ(heard()[heard().size() - 2], "load failed Android_Interstitial NO_FILL");
    EXPECT_EQ(heard().back(), "loaded Android_Rewarded") << "rewarded ads are never capped";

    // Brings the time since Start to about 2.4 s, so the next loads fall after the grace.
    Seconds(2.0f);
    auto shown = firstInterstitial();
    // Both networks load before either shows; the cap hasn't begun to count, so both loads succeed
    // and the refusal has to come at the show.
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    Seconds(0.2f);
    ASSERT_EQ(firstAnswer, "loaded");
    ASSERT_TRUE(PlacementAds::isLoaded("Android_Interstitial"));
    shown->Show();
    // Longer than the ad's 1 s, so the refusal below is due to the cap and not to an ad still on
    // screen.
    Seconds(1.2f);
    ASSERT_FALSE(MobileAds::presentedAd()) << "the first network's ad ran its length";
    heard().clear();
    PlacementAds::Show("Android_Interstitial", Listener<PlacementShowListener>());
    // Asked for right after the refused interstitial, which must neither hold the screen nor block
    // this one.
    PlacementAds::Show("Android_Rewarded", Listener<PlacementShowListener>());
    Seconds(0.1f);
    EXPECT_EQ(heard().front(), "show failed Android_Interstitial NOT_READY") << "one interstitial per 10 s";
    EXPECT_TRUE(PlacementAds::adShowing()) << "the rewarded ad";
    // Lets the 3 s rewarded ad finish before the cap is waited out.
    Seconds(3.2f);

    // With the 1.2, 0.1 and 3.2 s before it, about 14.5 s have passed since the interstitial went
    // up, more than the cap of 10.
    Seconds(10.0f);
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    Seconds(0.2f);
    EXPECT_EQ(heard().back(), "loaded Android_Interstitial") << "the cap is over";
}

// Under a full-screen ad the game reads no key and no pointer; Esc closes the ad on top.
TEST_F(PlacementAdsTest, UnderAFullScreenAdTheKeysAreTheAdsAndEscClosesIt) {
    Start();
    PlacementAds::Load("Android_Interstitial", Listener<PlacementLoadListener>());
    Seconds(0.2f);
    PlacementAds::Show("Android_Interstitial", Listener<PlacementShowListener>());
    Seconds(0.1f);
    ASSERT_TRUE(PlacementAds::adShowing());
    bool seen = true;
    StepFrame([] {
        Input::FeedKey("r", true);
        Input::FeedPointer(PointerEvent::Down, {10, 10});
    });
    // Asks for held as well as just-pressed states, since the game might read either.
    seen = Input::GetKey("r") || Input::GetKeyDown("r") || Input::GetMouseButtonDown(0) || Input::GetMouseButton(0);
    EXPECT_FALSE(seen) << "the game read input under the ad";
    // The key and the pointer are released in the frame that closes the ad, so nothing is still
    // held when the game gets its input back and the later press of r is a new one.
    StepFrame([] {
        Input::FeedKey("r", false);
        Input::FeedPointer(PointerEvent::Up, {10, 10});
        Input::FeedKey("escape", true);
    });
    // Checked in the very frame the ad closes: one press of Escape must not also act on the game
    // behind.
    EXPECT_FALSE(Input::GetKeyDown("escape")) << "the ad's back button, not the game's";
    EXPECT_FALSE(PlacementAds::adShowing());
    // Escape is released in a frame of its own before r is pressed, so the last check sees r
    // alone.
    StepFrame([] { Input::FeedKey("escape", false); });
    StepFrame([] { Input::FeedKey("r", true); });
    EXPECT_TRUE(Input::GetKeyDown("r")) << "the game has its keys back";
}

}  // namespace
}  // namespace yc
