// Immediate-mode drawing: what OnGUI records is what the renderer reads next.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/ui/GUI.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// Draws a black box and then a white label in every OnGUI pass until the test clears the draw
// flag, after which it records nothing.
class BannerBackground : public Behaviour {
public:
    bool draw = true;
    std::shared_ptr<Sprite> black = Sprite::Procedural("black", 0, {2, 2});
    void OnGUI() override {
        if (!draw) return;
        // The colour is state that holds for the draws after it, so it is set anew before the
        // label; the test checks that the two commands kept different colours.
        GUI::SetColor(Color::Black());
        GUI::DrawTexture({0, 0, 320, 50}, black);
        GUI::SetColor(Color::White());
        GUI::Label({250, 32, 130, 20}, "ADVERTISEMENT");
    }
};

class GUITest : public test::EngineFixture {};

TEST_F(GUITest, ThePassOfOneFrameIsReadInTheNextAndThenDropped) {
    BannerBackground* banner = nullptr;
    BuildScene([&](Scene& s) { banner = &s.CreateGameObject("ads").AddComponent<BannerBackground>(); });
    StepFrames(1);
    EXPECT_TRUE(GUI::commands().empty()) << "the first pass is handed over at the next frame's input";
    StepFrames(1);
    const auto commands = GUI::commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, GUICommand::Kind::Texture);
    // Compares pointers: the command must refer to the banner's own sprite.
    EXPECT_EQ(commands[0].texture, banner->black);
    EXPECT_EQ(commands[0].rect, (Rect{0, 0, 320, 50}));
    EXPECT_EQ(commands[0].color, Color::Black());
    EXPECT_EQ(commands[1].kind, GUICommand::Kind::Label);
    EXPECT_EQ(commands[1].text, "ADVERTISEMENT");
    EXPECT_EQ(commands[1].color, Color::White());

    StepFrames(5);
    EXPECT_EQ(GUI::commands().size(), 2u) << "each frame replaces the list, it never grows";
    banner->draw = false;
    // Two frames are needed: the first still hands over the pass recorded before the flag changed,
    // the second hands over the empty one.
    StepFrames(2);
    EXPECT_TRUE(GUI::commands().empty()) << "a frame that draws nothing shows nothing";
}

}  // namespace
}  // namespace yc
