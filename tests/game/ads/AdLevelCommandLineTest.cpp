// Level 1 won by the real program from the level's input script, with the adverts as a player
// gets them: `yewcrest --headless --scene 4 --level 1 --input FILE --network on|off`.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRun.h"

namespace yc {
namespace {

TEST(AdLevelCommandLine, AWonLevelShowsTheInterstitialAndOfflineTheApology) {
    if (!test::GameRun::ProgramExists()) GTEST_SKIP() << "no program at " << test::GameRun::Program();
    struct Case {
        const char* network;
        const char* overlayLine;
        int shows;
    } cases[] = {
        {"on", "Interstitial overlay: the main network's ad", 1},
        {"off", "Interstitial overlay: no ad; the game plays on", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        test::GameRun run(std::string("ads-cli-") + c.network);
        run.SetInts({{"ArcadeSkipHelp", 1}, {"UseBow", 1}, {"UseArrow", 1}});
        ASSERT_EQ(run.Run({"--scene", "4", "--level", "1", "--network", c.network, "--input",
                           test::GameRun::Script("level1_three_centre_hits.txt").string(), "--frames", "1500"}),
                  0)
            << run.Output();
        EXPECT_EQ(run.CountLogLines("success"), 1);
        EXPECT_EQ(run.CountLogLines("Interstitial overlay: waiting up to 4 s for an ad"), 1);
        EXPECT_EQ(run.CountLogLines(c.overlayLine), 1);
        EXPECT_EQ(run.CountLogLines("Admob Log :Interstitial Show"), c.shows);
    }
}

}  // namespace
}  // namespace yc
