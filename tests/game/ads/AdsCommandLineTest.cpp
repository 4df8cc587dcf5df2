// The ad settings as the real program takes them: `yewcrest --ads ...` and `--ad-test-panel`.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "game/data/PrefKeys.h"
#include "tests/support/GameRun.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

TEST(AdsCommandLine, AdsSettingsAreCheckedWhenTheCommandLineIsRead) {
    CommandLine good;
    EXPECT_TRUE(test::Succeeded(CommandLine::Parse({"--ads", "fill=0,latency=2,fail-show=0.5"}, good)));
    EXPECT_EQ(good.ads, "fill=0,latency=2,fail-show=0.5");
    for (const char* bad : {"fill=1.5", "speed=3", "", "second.interstitial.cap=60"}) {
        SCOPED_TRACE(bad);
        CommandLine out;
        const Result<> parsed = CommandLine::Parse({"--ads", bad}, out);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.Error().find("--ads"), std::string::npos) << parsed.Error();
    }
    CommandLine missing;
    EXPECT_FALSE(CommandLine::Parse({"--ads"}, missing));
}

// Time attack, played at once, with the script's pauses and resumes (Esc) at these frames.
struct TimeAttackRun {
    explicit TimeAttackRun(const char* label) : run(label) {}
    int Play(std::initializer_list<int> escapes, const char* ads, int frames) {
        run.SetInts({{PrefKeys::kTimeSkipHelp, 1}});
        const auto script = run.dir() / "keys.txt";
        std::ofstream out(script);
        out << "size 1280x720\n";
        for (int frame : escapes) out << frame << " key escape\n" << frame + 1 << " keyup escape\n";
        out.close();
        return run.Run({"--scene", "3", "--input", script.string(), "--ads", ads, "--frames", std::to_string(frames)});
    }
    test::GameRun run;
};

TEST(AdsCommandLine, SecondNetworkSettingsReachTheSecondNetwork) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    struct Case {
        const char* ads;
        int second;  // the pause's ad came from the second network
        int apology;
    } cases[] = {{"fill=0", 1, 0}, {"fill=0,second.fill=0", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        TimeAttackRun game("ads-second");
        ASSERT_EQ(game.Play({400}, c.ads, 1000), 0) << game.run.Output();
        EXPECT_EQ(game.run.CountLogLines("Interstitial overlay: the second network's ad"), c.second);
        EXPECT_EQ(game.run.CountLogLines("Interstitial overlay: no ad; the paused match stays paused"), c.apology);
    }
}

// A capped interstitial ends as a no-fill does: the overlay apologises and the paused match stays
// paused. The grace keeps the first pause's ad away; the cap the second pause's after the first.
TEST(AdsCommandLine, ACappedInterstitialEndsInTheApology) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    struct Case {
        const char* ads;
        int shows, apologies;
    } cases[] = {
        {"second.fill=0", 2, 0},
        {"second.fill=0,interstitial.cap=600", 1, 1},
        {"second.fill=0,interstitial.grace=600", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        TimeAttackRun game("ads-cap");
        // Pause, resume once its ad (or apology) is over, pause again.
        ASSERT_EQ(game.Play({400, 900, 960}, c.ads, 1500), 0) << game.run.Output();
        EXPECT_EQ(game.run.CountLogLines("Admob Log :Interstitial Show"), c.shows);
        EXPECT_EQ(game.run.CountLogLines("Interstitial overlay: no ad; the paused match stays paused"), c.apologies);
    }
}

TEST(AdsCommandLine, TheAdTestPanelOpensAtStartWhenAsked) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        test::GameRun run("ads-panel");
        const auto script = run.dir() / "click.txt";
        // The panel's "Load Static" button; nothing of the menu lies under it.
        std::ofstream(script) << "size 1280x720\n120 down 0.389 0.55\n122 up 0.389 0.55\n";
        std::vector<std::string> args{"--scene", "1", "--input", script.string(), "--frames", "200"};
        if (open) args.emplace_back("--ad-test-panel");
        ASSERT_EQ(run.Run(args), 0) << run.Output();
        EXPECT_EQ(run.CountLogLines("Admob Log :interstitialStatic Request Send"), open ? 1 : 0);
    }
}

}  // namespace
}  // namespace yc
