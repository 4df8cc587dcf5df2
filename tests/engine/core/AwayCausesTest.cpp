// The app going away from the player for several reasons at once (an ad, a minimised window, another
// window focused): the game hears focus and pause once each way, whatever the order of the causes.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

using Cause = World::AwayCause;

// Hears the callbacks, and keeps the time scale over a pause as the ad manager does: saved and stopped
// on the pause, given back on the resume.
class Listener : public Behaviour {
public:
    static inline std::vector<std::string> heard;
    float saved = 1.0f;
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override {
        heard.push_back(paused ? "pause" : "resume");
        if (paused) {
            saved = Time::timeScale();
            Time::SetTimeScale(0);
        } else {
            Time::SetTimeScale(saved);
        }
    }
};

class AwayCausesTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Listener::heard.clear();
        BuildScene([](Scene& s) { s.CreateGameObject("L").AddComponent<Listener>(); });
    }
};

TEST_F(AwayCausesTest, EachWayIsHeardOnceInThePhonesOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<Cause, bool>> steps;
        std::vector<std::string> heard;
    } cases[] = {
        {"an ad", {{Cause::FullScreenAd, true}, {Cause::FullScreenAd, false}}, {"blur", "pause", "resume", "focus"}},
        {"minimised under an ad, restored before it closes",
         {{Cause::FullScreenAd, true},
          {Cause::Minimised, true},
          {Cause::Minimised, false},
          {Cause::FullScreenAd, false}},
         {"blur", "pause", "resume", "focus"}},
        {"the ad closed while minimised",
         {{Cause::FullScreenAd, true},
          {Cause::Minimised, true},
          {Cause::FullScreenAd, false},
          {Cause::Minimised, false}},
         {"blur", "pause", "resume", "focus"}},
        {"unfocused in the menu: focus only", {{Cause::Unfocused, true}, {Cause::Unfocused, false}}, {"blur", "focus"}},
        {"unfocused in the menu, then minimised",
         {{Cause::Unfocused, true}, {Cause::Minimised, true}, {Cause::Minimised, false}, {Cause::Unfocused, false}},
         {"blur", "pause", "resume", "focus"}},
        {"unfocused in a match",
         {{Cause::UnfocusedInPlay, true}, {Cause::UnfocusedInPlay, false}},
         {"blur", "pause", "resume", "focus"}},
        {"a cause said twice, or gone that never came",
         {{Cause::Minimised, false}, {Cause::Minimised, true}, {Cause::Minimised, true}, {Cause::Minimised, false}},
         {"blur", "pause", "resume", "focus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listener::heard.clear();
        Time::SetTimeScale(1.5f);
        for (const auto& [cause, away] : c.steps) World::Get().SetAway(cause, away);
        EXPECT_EQ(Listener::heard, c.heard);
        // The match runs on at the speed it had: a second pause would have saved the stopped clock.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    }
}

TEST_F(AwayCausesTest, AResetWorldStartsInFront) {
    World::Get().SetAway(Cause::FullScreenAd, true);
    World::Get().Reset();
    BuildScene([](Scene& s) { s.CreateGameObject("L").AddComponent<Listener>(); });
    Listener::heard.clear();
    World::Get().SetAway(Cause::Minimised, true);
    EXPECT_EQ(Listener::heard, (std::vector<std::string>{"blur", "pause"}));
}

}  // namespace
}  // namespace yc
