/*
 * Drives a simulated ad network through its public calls and checks which callbacks arrive, how
 * often and in what order. Most tests run on the frame clock: they start a load or a show, step
 * enough frames to pass the scripted latency, then read what the callbacks recorded. Those
 * callbacks can run off the main thread, so results go into atomics or behind a mutex. The
 * network's settings and state are static, so the fixture resets them around each of its tests,
 * and a test changes fill, latency or failure rates before the call they should affect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AppStateEventNotifier.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

// Records the app-level callbacks the engine sends while a full-screen ad is up.
class AppCallbackRecorder : public Behaviour {
public:
    // Must be set before the first pause or focus callback, since both write through it unchecked;
    // the scene builder does so as it adds the component.
    std::vector<std::string>* out = nullptr;
    void OnApplicationPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { out->push_back(focused ? "focus" : "blur"); }
};

// Gives each test a fresh network in which every format answers after 0.1 seconds, and a headless
// application, where a full-screen ad left alone closes at its end.
class AdNetworkTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MobileAds::Reset();
        Application::SetHeadless(true);
        AdNetworkSettings s;
        for (auto& f : s.formats) f.latencySeconds = 0.1f;
        MobileAds::SetSettings(s);
    }
    void TearDown() override {
        // The network is reset while the engine is still up, so the base fixture's teardown comes
        // last, the reverse of the order in SetUp.
        MobileAds::Reset();
        EngineFixture::TearDown();
    }
    // Parses over a copy of the current settings, so keys the text leaves out keep their values:
    // after "banner.fill=0" the latency is still 0.1 seconds. The assertion leaves only this
    // helper when parsing fails, so the test itself goes on, with the old settings.
    void Configure(const char* text) {
        AdNetworkSettings s = MobileAds::settings();
        ASSERT_TRUE(test::Succeeded(AdNetworkSettings::Parse(text, s)));
        MobileAds::SetSettings(s);
    }
    // Counts 60 frames to the second. The cast truncates, so the added half rounds to the nearest
    // frame: 0.1 gives 6 frames and 0.2 gives 12.
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Steps 12 frames, twice the fixture's latency of 0.1 seconds, so the answer is in on return.
    // Success isn't checked here: a test that lowers the fill must ask IsLoaded itself. The
    // interstitial test unit serves for every format.
    std::shared_ptr<FullScreenAd> LoadedAd(AdFormat format) {
        auto ad = FullScreenAd::Create(format, MobileAds::kTestInterstitialUnit);
        ad->LoadAd({});
        Seconds(0.2f);
        return ad;
    }
};

// A global key sets every format and a prefixed key then overrides one: with "fill=0.5" and
// "interstitial.fill=0", banners keep 0.5 and interstitials get 0.
TEST(AdNetworkSettings, ParsesPerFormatAndGlobalKeysAndRefusesBadOnesWhole) {
    AdNetworkSettings s;
    EXPECT_TRUE(test::Succeeded(
        AdNetworkSettings::Parse("fill=0.5,latency=2,interstitial.fill=0,app-open.length=3,fail-init=1", s)));
    EXPECT_FLOAT_EQ(s[AdFormat::Banner].fill, 0.5f);
    EXPECT_FLOAT_EQ(s[AdFormat::Interstitial].fill, 0.0f);
    EXPECT_FLOAT_EQ(s[AdFormat::Rewarded].latencySeconds, 2.0f);
    EXPECT_FLOAT_EQ(s[AdFormat::AppOpen].lengthSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.failInit, 1.0f);
    const AdNetworkSettings before = s;
    // The last entry matters most: its "fill=0.2" is valid alone, so a banner fill still at 0.5
    // shows that nothing is applied before the whole text has been accepted.
    for (const char* bad : {"fill=2", "fill", "colour=1", "latency=-1", "rewarded.fill=x", "fill=0.2,nope=1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AdNetworkSettings::Parse(bad, s));
        EXPECT_FLOAT_EQ(s[AdFormat::Banner].fill, before[AdFormat::Banner].fill);  // unchanged
    }
}

TEST_F(AdNetworkTest, ExecutorRunsQueuedActionsInOrderAtTheNextFrameBeforeUpdate) {
    std::vector<int> ran;
    std::thread other([&] {
        // Each action copies i, as the loop variable is gone by the time it runs, but refers to
        // the shared vector. That needs no lock: the thread only queues, and the actions run later
        // inside StepFrame.
        for (int i = 0; i < 3; ++i) MainThreadExecutor::ExecuteInUpdate([&ran, i] { ran.push_back(i); });
    });
    other.join();
    EXPECT_TRUE(ran.empty());
    MainThreadExecutor::ExecuteInUpdate([&] {
        ran.push_back(9);
        MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(10); });  // waits for the frame after
    });
    StepFrame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
    StepFrame();
    EXPECT_EQ(ran.back(), 10);
}

TEST_F(AdNetworkTest, InitialisationAnswersOnTheNetworksThreadWithTheAdapters) {
    std::atomic<bool> onOtherThread{false};
    // -1 means no answer yet, which keeps it apart from the 0 stored for a null status.
    std::atomic<int> adapters{-1};
    const auto main = std::this_thread::get_id();
    // The thread flag is stored before the adapter count, so once the count has changed the flag
    // is valid too.
    MobileAds::Initialize([&](const InitializationStatus* status) {
        onOtherThread = std::this_thread::get_id() != main;
        adapters = status ? static_cast<int>(status->adapterStatusMap.size()) : 0;
    });
    Seconds(0.1f);
    EXPECT_EQ(adapters.load(), -1) << "answered before its latency";
    // 18 frames in all since the call, against the 6 after which there was still no answer.
    Seconds(0.2f);
    EXPECT_TRUE(onOtherThread);
    EXPECT_GE(adapters.load(), 1);

    Configure("fail-init=1");
    std::atomic<bool> gotNull{false};
    MobileAds::Initialize([&](const InitializationStatus* status) { gotNull = status == nullptr; });
    Seconds(0.3f);
    EXPECT_TRUE(gotNull);
}

TEST_F(AdNetworkTest, OnTheWallClockAnswersComeAfterRealTimeWithoutFrames) {
    // No frame is stepped until the clock is set back, so on the frame clock the answer would
    // never come due.
    MobileAds::SetClock(AdClock::Wall);
    std::atomic<bool> answered{false};
    const auto asked = std::chrono::steady_clock::now();
    MobileAds::Initialize([&](const InitializationStatus*) { answered = true; });
    // The 60 seconds only bound a failing run; normally the loop ends within one 5 ms sleep of the
    // answer.
    while (!answered && std::chrono::steady_clock::now() - asked < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    MobileAds::SetClock(AdClock::Frames);
    EXPECT_TRUE(answered);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(100));  // the init latency
}

TEST_F(AdNetworkTest, BannerLoadsByFillAndDrawsOnlyWhenLoadedAndShown) {
    auto view = BannerView::Create(MobileAds::kTestBannerUnit, AdSize::Banner(), AdPosition::Bottom);
    // Both banners count into the same failure counter, so the final value of 1 also proves that
    // the first banner never failed.
    std::atomic<int> loaded{0}, failed{0};
    view->OnBannerAdLoaded = [&] { ++loaded; };
    view->OnBannerAdLoadFailed = [&](const AdError&) { ++failed; };
    view->LoadAd({});
    // One frame is about 0.017 seconds, well short of the 0.1 second latency, so the view exists
    // but has no ad yet.
    StepFrame();
    EXPECT_EQ(HouseAdLayer::Get().visibleBannerCount(), 0) << "an empty view draws nothing";
    Seconds(0.2f);
    EXPECT_EQ(loaded.load(), 1);
    EXPECT_EQ(HouseAdLayer::Get().visibleBannerCount(), 1);
    view->Hide();
    StepFrame();
    EXPECT_EQ(HouseAdLayer::Get().visibleBannerCount(), 0);
    view->Destroy();
    StepFrame();

    Configure("banner.fill=0");
    auto empty = BannerView::Create(MobileAds::kTestBannerUnit, AdSize::Banner(), AdPosition::Top);
    empty->OnBannerAdLoadFailed = [&](const AdError&) { ++failed; };
    empty->LoadAd({});
    Seconds(0.2f);
    EXPECT_EQ(failed.load(), 1);
    EXPECT_EQ(empty->state(), AdObject::State::FailedToLoad);
}

// The origin is the top left, with y growing downwards. On a 1000 by 600 screen a 320 by 50 banner
// is centred at x = (1000 - 320) / 2 = 340, touches the right edge at 680 and the bottom edge at
// 550.
TEST_F(AdNetworkTest, BannerRectanglesFollowTheSevenPositions) {
    Screen::SetSize(1000, 600);
    struct Case {
        AdPosition position;
        Rect want;
    } cases[] = {
        {AdPosition::Top, {340, 0, 320, 50}},        {AdPosition::Bottom, {340, 550, 320, 50}},
        {AdPosition::TopLeft, {0, 0, 320, 50}},      {AdPosition::TopRight, {680, 0, 320, 50}},
        {AdPosition::BottomLeft, {0, 550, 320, 50}}, {AdPosition::BottomRight, {680, 550, 320, 50}},
        {AdPosition::Center, {340, 275, 320, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdPositionName(c.position));
        EXPECT_EQ(HouseAdLayer::BannerRect(320, 50, c.position), c.want);
    }
}

TEST_F(AdNetworkTest, FullScreenAdSendsTheAppToTheBackgroundAndBringsItBack) {
    std::vector<std::string> calls;
    BuildScene([&](Scene& s) { s.CreateGameObject("rec").AddComponent<AppCallbackRecorder>().out = &calls; });
    std::vector<std::string> events;
    std::mutex m;
    auto record = [&](const char* e) {
        std::lock_guard lock(m);
        events.push_back(e);
    };
    std::atomic<int> foreground{0};
    // The comparison adds 1 for a return to the foreground and 0 for a move to the background, so
    // the one show and close must give exactly 1.
    AppStateEventNotifier::Subscribe([&](AppState s) { foreground += s == AppState::Foreground; });
    auto ad = LoadedAd(AdFormat::Interstitial);
    ASSERT_TRUE(ad->IsLoaded());
    ad->OnAdOpening = [&] { record("opened"); };
    ad->OnAdClosed = [&] { record("closed"); };
    ad->Show();
    StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause"}));
    ASSERT_TRUE(MobileAds::presentedAd());
    EXPECT_TRUE(MobileAds::ClickCloseButton());
    StepFrames(2);
    // Coming back mirrors going away: focus is lost before the pause and regained after the
    // resume.
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(foreground.load(), 1);
    EXPECT_FALSE(MobileAds::presentedAd());
}

TEST_F(AdNetworkTest, ThePlayersClickOnTheCloseButtonClosesTheAd) {
    // The click takes the real input path here instead of ClickCloseButton, so the scene needs an
    // event system to deliver it to the button.
    BuildScene([](Scene& s) { s.CreateGameObject("EventSystem").AddComponent<EventSystem>(); });
    std::atomic<int> closed{0};
    auto ad = LoadedAd(AdFormat::Interstitial);
    ad->OnAdClosed = [&] { ++closed; };
    ad->Show();
    StepFrames(2);
    ASSERT_TRUE(MobileAds::presentedAd());
    // The point is taken from the button's own rectangle, so the test holds wherever the layer
    // places it. Down and up are then fed in separate frames, as a real press would be.
    const Vector2 at = HouseAdLayer::Get().closeButton()->GetComponent<RectTransform>()->GetScreenRect().center();
    StepFrame([&] { Input::FeedPointer(PointerEvent::Down, at); });
    StepFrame([&] { Input::FeedPointer(PointerEvent::Up, at); });
    StepFrame();
    EXPECT_FALSE(MobileAds::presentedAd());
    EXPECT_EQ(closed.load(), 1);
}

TEST_F(AdNetworkTest, RewardIsEarnedOnlyByWatchingToTheEnd) {
    std::atomic<int> rewards{0};
    auto early = LoadedAd(AdFormat::Rewarded);
    early->OnUserEarnedReward = [&](const Reward&) { ++rewards; };
    early->Show();
    Seconds(1.0f);
    MobileAds::ClickCloseButton();  // closed early: forfeited
    Seconds(0.1f);
    EXPECT_EQ(rewards.load(), 0);

    auto watched = LoadedAd(AdFormat::Rewarded);
    std::atomic<int> callbackRewards{0};
    // Adds to the same counter as the ad closed early, so a total of 1 also shows that the
    // forfeited reward never arrived late.
    watched->OnUserEarnedReward = [&](const Reward&) { ++rewards; };
    watched->Show([&](const Reward&) { ++callbackRewards; });
    Seconds(watched->lengthSeconds() + 0.2f);  // headless: closes by itself at its end
    EXPECT_EQ(rewards.load(), 1);
    EXPECT_EQ(callbackRewards.load(), 1);
    EXPECT_EQ(watched->state(), AdObject::State::Closed);
}

TEST_F(AdNetworkTest, ShowFailsWhenNotLoadedOrByTheScriptedRate) {
    std::atomic<int> failed{0};
    auto notLoaded = FullScreenAd::Create(AdFormat::Interstitial, MobileAds::kTestInterstitialUnit);
    notLoaded->OnAdFailedToShow = [&](const AdError&) { ++failed; };
    notLoaded->Show();
    // Set only after the first Show, which must fail purely because nothing was loaded. It doesn't
    // affect loading, so the second ad loads and then fails at its show.
    Configure("fail-show=1");
    auto scripted = LoadedAd(AdFormat::Interstitial);
    scripted->OnAdFailedToShow = [&](const AdError&) { ++failed; };
    scripted->Show();
    Seconds(0.1f);
    EXPECT_EQ(failed.load(), 2);
    EXPECT_FALSE(MobileAds::presentedAd());
}

TEST_F(AdNetworkTest, StaticLoadAnswersWithTheAdOrTheError) {
    std::shared_ptr<FullScreenAd> got;
    std::string error;
    std::mutex m;
    FullScreenAd::Load(AdFormat::AppOpen, MobileAds::kTestAppOpenUnit, {},
                       [&](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
                           std::lock_guard lock(m);
                           got = ad;
                           if (e) error = e->message;
                       });
    // Leaves the ad it is given alone, so this failing load can't overwrite the one stored by the
    // load above.
    FullScreenAd::Load(AdFormat::AppOpen, "not-a-unit", {}, [&](std::shared_ptr<FullScreenAd>, const AdError* e) {
        std::lock_guard lock(m);
        if (e) error = e->message;
    });
    Seconds(0.2f);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsLoaded());
    EXPECT_EQ(error, "Invalid ad unit id.");
}

TEST_F(AdNetworkTest, InspectorListsEveryAdObjectAndReportsItsClosing) {
    auto banner = BannerView::Create(MobileAds::kTestBannerUnit, AdSize::Banner(), AdPosition::Top);
    auto ad = LoadedAd(AdFormat::Interstitial);
    const std::string text = MobileAds::AdInspectorText();
    // This banner was never loaded, yet it must be listed, with its state and position.
    EXPECT_NE(text.find("banner  ca-app-pub-0000000000000000/1000000001  idle, on screen at Top"), std::string::npos);
    EXPECT_NE(text.find("interstitial  ca-app-pub-0000000000000000/1000000002  loaded"), std::string::npos);
    std::atomic<int> closed{0};
    MobileAds::OpenAdInspector([&](const AdError* e) { closed += e == nullptr; });
    EXPECT_TRUE(MobileAds::adInspectorOpen());
    MobileAds::CloseAdInspector();
    Seconds(0.1f);
    EXPECT_EQ(closed.load(), 1);
}

TEST_F(AdNetworkTest, AnalyticsAppendsEscapedJsonLinesUnlessCollectionIsOff) {
    test::TempDir dir("analytics");
    Application::SetPersistentDataPath(dir.path());
    Analytics::Reset();
    Analytics::SetUserProperty("mode", "level");
    Analytics::LogEvent("MemoryInfo", "lowMemory", "less than \"50\"\n");
    Analytics::SetAnalyticsCollectionEnabled(false);
    Analytics::LogEvent("Dropped");
    Analytics::Reset();
    std::ifstream in(dir.path() / Analytics::kFileName);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Put back before the first ASSERT, which would leave the test at once and let later tests
    // inherit the temporary path.
    Application::SetPersistentDataPath({});
    ASSERT_EQ(lines.size(), 2u) << "the user property's line, then the event's";
    EXPECT_NE(lines[0].find(R"("setting":"user_property.mode","value":"level")"), std::string::npos) << lines[0];
    // In a raw string \" and \n are literal characters, so the value's newline must be written to
    // the file as a backslash and an n. A real line break would split the event in two for getline
    // and make three lines.
    EXPECT_NE(
        lines[1].find(R"("event":"MemoryInfo","params":{"lowMemory":"less than \"50\"\n"},"user":{"mode":"level"})"),
        std::string::npos)
        << lines[1];
}

// Many loads, shows and closes from the main thread while the network answers on its own: every
// show ends in exactly one close or one show failure, and rewards come only from watched ads.
TEST_F(AdNetworkTest, ThreadedFullScreenCyclesKeepEveryEventOnce) {
    // The times fit the frame counts below: a latency of 0.02 seconds passes within the 3 frames
    // (0.05 s) after a load, and a length of 0.05 within the 6 frames (0.1 s) after a show.
    Configure("latency=0.02,fill=0.7,fail-show=0.2,rewarded.length=0.05,interstitial.length=0.05");
    std::atomic<int> ends{0}, rewards{0};
    int shows = 0;
    for (int i = 0; i < 400; ++i) {
        auto ad =
            FullScreenAd::Create(i % 2 ? AdFormat::Rewarded : AdFormat::Interstitial, MobileAds::kTestRewardedUnit);
        ad->OnAdClosed = [&] { ++ends; };
        ad->OnAdFailedToShow = [&](const AdError&) { ++ends; };
        ad->OnUserEarnedReward = [&](const Reward&) { ++rewards; };
        ad->LoadAd({});
        StepFrames(3);
        // With a fill of 0.7 some loads find no ad. They are left out of the count, as they are
        // never shown and so owe no ending.
        if (!ad->IsLoaded()) continue;
        ++shows;
        ad->Show();
        StepFrames(6);
    }
    // Callbacks refer to the local counters, so the network must have finished before these are
    // compared or go out of scope.
    MobileAds::WaitForIdle();
    EXPECT_EQ(ends.load(), shows);
    EXPECT_LE(rewards.load(), shows / 2 + 1);
}

}  // namespace
}  // namespace yc
