/*
 * Checks the start-up of the analytics service: a wait in real time, one dependency check, then
 * collection switched on with its settings. The results are read from the check counter, the
 * initializer's own flag and the text of the analytics file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsApp.h"
#include "game/ads/FirebaseInitializer.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

class FirebaseStartUp : public test::AdsFixture {
protected:
    FirebaseInitializer& startup() { return *FirebaseInitializer::Instance.Get(); }
    // A file that does not exist reads as an empty string, so the failure test needs no file to be
    // there.
    std::string FileText() {
        std::ifstream in(dir.path() / Analytics::kFileName);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(FirebaseStartUp, ThreeRealSecondsInTheServiceIsSwitchedOnWithItsPropertyAndTimeOut) {
    Start();
    Time::SetTimeScale(0);  // an ad overlay holding game time does not hold the start-up
    Seconds(2.6f);
    EXPECT_EQ(AnalyticsApp::checkCount(), 0);
    // The check must fall between 2.6 s and about 3.2 s, a window around the three seconds.
    ASSERT_TRUE(RunUntil([] { return AnalyticsApp::checkCount() == 1; }, 0.6f));
    EXPECT_FALSE(startup().IsFirebaseInitialized()) << "the check takes its own time";
    ASSERT_TRUE(RunUntil([&] { return startup().IsFirebaseInitialized(); }, 0.3f));
    EXPECT_TRUE(Analytics::collectionEnabled());
    const std::string file = FileText();
    EXPECT_NE(file.find(R"("setting":"collection","value":"on")"), std::string::npos) << file;
    EXPECT_NE(file.find(R"("setting":"user_property.sign_up_method","value":"Google")"), std::string::npos);
    EXPECT_NE(file.find(R"("setting":"session_timeout_s","value":"1800")"), std::string::npos);
    EXPECT_FALSE(startup().IsInitialized()) << "nothing starts the game-loader fall-back";
}

TEST_F(FirebaseStartUp, AFailedCheckWritesOneErrorLineAndIsNotTriedAgain) {
    AnalyticsApp::SetDependencyStatus(DependencyStatus::UnavailableUpdaterequired);
    Start();
    // More than three times the start-up wait, so a second check would have time to be counted.
    Seconds(10.0f);
    EXPECT_EQ(AnalyticsApp::checkCount(), 1);
    EXPECT_FALSE(startup().IsFirebaseInitialized());
    EXPECT_EQ(CountLog("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"), 1);
    EXPECT_EQ(FileText().find("sign_up_method"), std::string::npos);
}

}  // namespace
}  // namespace yc
