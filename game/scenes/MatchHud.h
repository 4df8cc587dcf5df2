#pragma once
// The match HUD every mode scene is made of: the score label, the arrows left, the two lamp
// rows, the sector row, the hit-marker diagram, the pop-ups over a landed arrow, the caption
// of spoken lines, and the start panel with its briefing. Also the target set-ups and the
// spawn box the controllers move. A mode's scene builder asks for the pieces its mode has
// and hands them to its controller; the numbers of the layout live here, once.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/match/GameController.h"
#include "game/match/RingTier.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/UiKit.h"

namespace yc {

class BoxCollider;
class Image;
class Text;

class MatchHud {
public:
    struct Options {
        bool score = true;        // the score label at the top
        bool arrows = true;       // arrows left, top left
        bool sectors = true;      // the sector row and the hit-marker diagram
        bool comboPopUp = true;   // the run's pop-up that flies to the score
        bool arrowsPopUp = true;  // "+5" and "-1"
    };
    struct Parts {
        Text* scoreTxt = nullptr;
        Text* arrowsCountTxt = nullptr;
        GameObject* arrowIcon = nullptr;
        Image* bonusTargetIcon = nullptr;
        Image* bonusAimIcon = nullptr;
        std::vector<Ref<Image>> targetLamps;
        std::vector<Ref<Image>> aimLamps;
        std::vector<Ref<Image>> sectorSprites;
        GameObject* hitPointUI = nullptr;
        Text* pop_t_targetScore = nullptr;
        Text* pop_t_comboScore = nullptr;
        Text* pop_t_arrow = nullptr;
        Text* pop_t_aim = nullptr;
        Text* pop_t_big_target = nullptr;
        std::array<Color, RingTier::kTierCount> colors{};
    };
    struct StartPanelParts {
        GameObject* panel = nullptr;
        Text* title = nullptr;
        Text* facts = nullptr;  // the match in one line: level, goal and arrows; time, lives or players
        Text* briefing = nullptr;
        Button* play = nullptr;
        Toggle* noShowAgain = nullptr;
    };
    struct TargetParts {
        GameObject* face = nullptr;  // the hit marker's frame; its parent carries the Target motion
        GameObject* board = nullptr;
        GameObject* pole = nullptr;
        GameObject* stand = nullptr;
    };

    // Lamp counts follow the controllers' default thresholds (3 target, 5 aim).
    static Parts Build(Scene& scene, const PlaySceneLayout& layout, PlayScene::Parts& play, const Options& options);
    // The start panel, hidden until the controller opens it; Play is hidden until the briefing's
    // delay shows it. The caller binds Play and the toggle to its controller.
    static StartPanelParts BuildStartPanel(Scene& scene, PlayScene::Parts& play, const std::string& title,
                                           const std::string& briefing);
    static void WriteFactsOnOpen(const StartPanelParts& panel, std::function<std::string()> factsText,
                                 std::function<std::string()> titleText);
    // The caption of spoken lines, at the left under the lamp rows.
    static void BuildCaption(Scene& scene, PlayScene::Parts& play);
    // Gives every label under hud that has no rim yet the HUD's dark rim, so it reads on snow and in the
    // dark places alike; button labels keep their button's look. Mode scenes call it once their labels are made.
    static void RimLabels(GameObject& hud);
    // The target rig's motions (the four modes Target picks, still at first), its Target component
    // and the three set-ups under it, all hidden; the face frame of the hit marker.
    static TargetParts BuildTargetSetups(Scene& scene, const PlaySceneLayout& layout, PlayScene::Parts& play);
    // Where the bow stands: only its position and bounds are read, so it takes no part in physics.
    static BoxCollider& BuildSpawnBox(Scene& scene, const Vector3& position, const Vector3& size);

    // HUD pieces for the modes' own labels.
    static Image& Picture(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                          const Color& color);
    static Text& PopUp(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                       const Color& color);
    static Text& Caption(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                         const UiPlace& place, int fontSize = kSmallestFont);
    static Text& Value(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                       const UiPlace& place, int fontSize);
    // A heart drawn in code (white, soft-edged: the image's colour tints it), shared by every heart.
    static std::shared_ptr<Sprite> HeartSprite();

    static constexpr Color kLampUnlit{0.32f, 0.32f, 0.34f, 1};
    // Under the HUD's squares (see Backing in the .cpp): opaque, so nothing behind shows through them.
    static constexpr Color kBacking{0.06f, 0.07f, 0.09f, 1};
    static constexpr float kRimWidth = 3;  // canvas units of backing around a square
    // The smallest font of the HUD and its panels, in canvas units: 12 px on a 640x360 screen, where the
    // canvas is drawn at half size.
    static constexpr int kSmallestFont = 24;
    // The caption's box, from the top left corner: under the lamp rows, two lines of the smallest font.
    static constexpr Vector2 kCaptionPlace{20, -214};
    static constexpr Vector2 kCaptionSize{420, 76};
    static constexpr Color kTitleColor{1.0f, 0.86f, 0.45f, 1};
    static constexpr int kTargetLamps = 3;
    static constexpr int kAimLamps = 5;

    // The pieces every controller has, copied onto it.
    template <class Controller>
    static void WireCommon(Controller& c, const Parts& hud) {
        c.targetLamps = hud.targetLamps;
        c.aimLamps = hud.aimLamps;
        c.bonusTargetIcon = hud.bonusTargetIcon;
        c.bonusAimIcon = hud.bonusAimIcon;
        c.colors = hud.colors;
        c.pop_t_targetScore = hud.pop_t_targetScore;
        c.pop_t_aim = hud.pop_t_aim;
        c.pop_t_big_target = hud.pop_t_big_target;
        c.VoiceName = kVoiceName;
    }
    // And the start panel, bound to the controller's Play and don't-show-again. The title and facts are
    // written when the panel opens (a null titleText keeps title).
    template <class Controller>
    static StartPanelParts WireStartPanel(Scene& scene, PlayScene::Parts& play, Controller& c, const std::string& title,
                                          const std::string& briefing, std::function<std::string()> factsText,
                                          std::function<std::string()> titleText = {});

    static constexpr const char* kVoiceName = "English (America)";
};

template <class Controller>
MatchHud::StartPanelParts MatchHud::WireStartPanel(Scene& scene, PlayScene::Parts& play, Controller& c,
                                                   const std::string& title, const std::string& briefing,
                                                   std::function<std::string()> factsText,
                                                   std::function<std::string()> titleText) {
    StartPanelParts panel = BuildStartPanel(scene, play, title, briefing);
    WriteFactsOnOpen(panel, std::move(factsText), std::move(titleText));
    if (play.match) play.match->startPanel = panel.panel;
    panel.play->onClick.AddListener(&c, &Controller::StartPlay);
    panel.noShowAgain->onValueChanged.AddListener(&c, &Controller::ToggleNoShowAgain);
    c.PanelStart = panel.panel;
    c.Play_Button = &panel.play->gameObject();
    return panel;
}

}  // namespace yc
