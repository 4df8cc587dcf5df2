#pragma once
// The HUD and panels every play scene shares: the pause, complete, success and
// fail panels, the debug panel, the shot hint, and the buttons that reach the
// match state. Mode controllers add their own labels on top.
//
// Every panel is a full-screen dimmer with an opaque card in its middle; the panel's texts and
// buttons sit on the card, in the rows of PanelCard, so a panel never shows through the HUD
// under it and fits a 21:9 screen (624 canvas units high).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/scenes/PlayScene.h"

namespace yc {

class Text;

// The rows of a panel's card, in canvas units from the card's centre (and so from the panel's).
struct PanelCard {
    static constexpr Vector2 kSize{760, 540};
    static constexpr float kTitleY = 205;
    static constexpr float kGreetingY = 145;    // a line under the title: a greeting, the level's facts
    static constexpr float kStatCaptionY = 92;  // "Score", "Best" over their values
    static constexpr float kStatValueY = 48;
    static constexpr float kStatColumnX = 180;  // two figures stand this far left and right of the centre
    static constexpr float kCoinsY = -6;        // "Coins earned" and what the ending paid
    static constexpr float kButtonsY = -100;    // the first row of buttons
    static constexpr float kLowerButtonsY = -190;
    static constexpr float kPairX = 170;  // two buttons side by side
    static constexpr Vector2 kButtonSize{300, 70};
    static constexpr Color kDimmer{0.02f, 0.03f, 0.04f, 0.55f};
    static constexpr Color kCardColor{0.09f, 0.11f, 0.13f, 1};
};

class PlayHud {
public:
    static void Build(Scene& scene, PlayScene::Parts& parts);
    // A button's call to the match state through a handle, so a button outliving its scene does nothing.
    static std::function<void()> Call(GameController& match, void (GameController::*method)());

    struct PanelParts {
        GameObject* panel = nullptr;
        Text* title = nullptr;
    };
    // A full-screen panel with its card and title; hidden until the match state opens it. While it
    // shows, the HUD (hud, when given) steps aside: its figures are on the card or do not matter then.
    static PanelParts Panel(Scene& scene, GameObject& canvas, const std::string& name, const std::string& title,
                            GameObject* hud);
    // A figure on a panel's card with its caption above it. column -1 stands left, 1 right, 0 in
    // the middle; the value label is named name, the caption name + "Caption".
    static Text& Stat(Scene& scene, GameObject& panel, const std::string& name, const std::string& caption,
                      float column);

private:
    // "Coins earned" with its value, which the match state writes when the panel opens.
    static Text& CoinsRow(Scene& scene, GameObject& panel);
};

}  // namespace yc
