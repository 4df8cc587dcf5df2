#include "game/scenes/MatchHud.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/HitPopUps.h"
#include "game/match/PopUpLanding.h"
#include "game/match/SpeechCaption.h"
#include "game/match/StartPanelFacts.h"
#include "game/scenes/AimHud.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/PlaySceneLooks.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TargetMotions.h"
#include "game/scenes/TierPalette.h"
#include "game/shooting/Target.h"
#include "game/shooting/Transformer.h"

namespace yc {

namespace {

constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopCentre{0.5f, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kLampStep = 34;  // canvas units from one lamp to the next
constexpr float kLampsX = 66;
constexpr float kLampSize = 24;
constexpr Vector2 kDiagramCentre{-110, 110};  // from the bottom right corner
constexpr float kDiagramScale = 1.6f;
constexpr Color kRim{0.05f, 0.06f, 0.08f, 0.85f};
constexpr Color kLegendColor{0.95f, 0.95f, 0.92f, 1};

// Canvas x just past the last lamp of a row of count lamps.
float LampRowEnd(int count) { return kLampsX + kLampStep * static_cast<float>(count - 1) + kLampSize + 8; }

// A small outlined word that says what a row of HUD pictures counts; it reads on sky, grass and snow.
void Legend(Scene& scene, GameObject& hud, const char* name, const char* text, const UiPlace& place,
            TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text& label = UiKit::Label(scene, hud, name, text, place,
                               {.fontSize = MatchHud::kSmallestFont, .alignment = alignment, .color = kLegendColor});
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.outlineColor = kRim;
}

// A dark plate a rim wider than a HUD square, made just before it so it is drawn under it: a white square
// keeps its edge on snow, and a square drawn half see-through (an unlit sector) shows a dimmed version of
// its own colour instead of the grass or sky behind it.
void Backing(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& square) {
    UiPlace plate = square;
    plate.size += Vector2(2 * MatchHud::kRimWidth, 2 * MatchHud::kRimWidth);
    // Grown about the square's own pivot, so the rim is as wide on every side.
    plate.position += (plate.size - square.size) * (square.pivot - Vector2(0.5f, 0.5f));
    MatchHud::Picture(scene, parent, name, plate, MatchHud::kBacking);
}

// A HUD square on its backing.
Image& BackedPicture(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                     const Color& color) {
    Backing(scene, parent, name + "Backing", place);
    return MatchHud::Picture(scene, parent, name, place, color);
}

// A legend to the right of a lamp row whose top is at y.
void Legend(Scene& scene, GameObject& hud, const char* name, const char* text, float x, float y) {
    Legend(scene, hud, name, text,
           {.anchor = kTopLeft, .position = {x, y}, .size = {200, kLampSize}, .pivot = kTopLeft});
}

void LampRow(Scene& scene, GameObject& hud, const char* name, int count, float y, std::vector<Ref<Image>>& into) {
    for (int i = 0; i < count; ++i)
        into.emplace_back(&MatchHud::Picture(scene, hud, name + std::to_string(i),
                                             {.anchor = kTopLeft,
                                              .position = {kLampsX + kLampStep * static_cast<float>(i), y},
                                              .size = {kLampSize, kLampSize},
                                              .pivot = kTopLeft},
                                             MatchHud::kLampUnlit));
}

}  // namespace

namespace {

// Inside the heart curve (x² + y² − 1)³ = x² y³, which spans about x ±1.14, y −1 to 1.25.
bool InHeart(float x, float y) {
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

}  // namespace

std::shared_ptr<Sprite> MatchHud::HeartSprite() {
    static const std::shared_ptr<Sprite> heart = [] {
        constexpr int kWide = 48, kHigh = 44, kSamples = 4;  // 4 x 4 samples a pixel smooth the edge
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "Heart";
        sprite->pixelSize = {kWide, kHigh};
        sprite->pixels.reserve(kWide * kHigh);
        for (int row = 0; row < kHigh; ++row)  // bottom row first
            for (int col = 0; col < kWide; ++col) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float u = (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSamples) / kWide;
                        const float v = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kHigh;
                        inside += InHeart(-1.2f + 2.4f * u, -1.05f + 2.35f * v) ? 1 : 0;
                    }
                sprite->pixels.push_back({1, 1, 1, static_cast<float>(inside) / (kSamples * kSamples)});
            }
        return sprite;
    }();
    return heart;
}

Image& MatchHud::Picture(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                         const Color& color) {
    Image& image = UiKit::Panel(scene, parent, name, place, color);
    image.raycastTarget = false;  // HUD pictures never take a press meant for the bow
    return image;
}

Text& MatchHud::PopUp(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                      const Color& color) {
    // Anchored at the canvas centre, as WorldToCanvasPosition measures; hidden at scale zero.
    Text& label = UiKit::Label(scene, parent, name, text, {.anchor = kCentre, .position = {0, 0}, .size = {260, 110}},
                               {.fontSize = fontSize, .color = color, .bold = true});
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    // A dark rim, so a pop-up reads on a pale sky as on dark ground.
    label.outlineColor = AimHud::kDark;
    label.outlineWidth = AimHud::kOutlineWidth;
    label.gameObject().AddComponent<Transformer>();
    label.transform().SetLocalScale({0, 0, 0});
    return label;
}

Text& MatchHud::Caption(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                        const UiPlace& place, int fontSize) {
    return UiKit::Label(scene, parent, name, text, place, {.fontSize = fontSize});
}

Text& MatchHud::Value(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                      const UiPlace& place, int fontSize) {
    return UiKit::Label(scene, parent, name, text, place, {.fontSize = fontSize, .bold = true});
}

MatchHud::Parts MatchHud::Build(Scene& scene, const PlaySceneLayout& layout, PlayScene::Parts& play,
                                const Options& options) {
    Parts p;
    GameObject& hud = *play.hud;
    if (options.arrows) {
        // Arrows left, under the player's name.
        p.arrowIcon = &BackedPicture(scene, hud, "arrowIcon",
                                     {.anchor = kTopLeft, .position = {24, -74}, .size = {60, 10}, .pivot = kTopLeft},
                                     {0.85f, 0.7f, 0.45f, 1})
                           .gameObject();
        p.arrowsCountTxt =
            &UiKit::Label(scene, hud, "arrowsCountTxt", "0",
                          {.anchor = kTopLeft, .position = {96, -60}, .size = {120, 40}, .pivot = kTopLeft},
                          {.fontSize = 34, .alignment = TextAnchor::MiddleLeft, .bold = true});
        // "+5" rests right of the count, past the end of a long player's name and above the lamp rows.
        p.arrowsCountTxt->gameObject().AddComponent<PopUpLanding>().offset = {250, 0};
    }

    // Tier colours, yellow first, in the palette the player chose in the settings.
    const TierPalette::Colors& tierColors = TierPalette::Chosen();
    // Two lamp rows on the left: yellow hits in a row (target), hits in a row (aim).
    p.bonusTargetIcon = &BackedPicture(
        scene, hud, "bonusTargetIcon",
        {.anchor = kTopLeft, .position = {24, -130}, .size = {30, 30}, .pivot = kTopLeft}, tierColors[0]);
    LampRow(scene, hud, "TargetLamp", kTargetLamps, -134, p.targetLamps);
    p.bonusAimIcon = &BackedPicture(scene, hud, "bonusAimIcon",
                                    {.anchor = kTopLeft, .position = {24, -172}, .size = {30, 30}, .pivot = kTopLeft},
                                    {0.6f, 0.9f, 1, 1});
    LampRow(scene, hud, "AimLamp", kAimLamps, -176, p.aimLamps);
    Legend(scene, hud, "TargetLampsLegend", "golds in a row", LampRowEnd(kTargetLamps), -134);
    Legend(scene, hud, "AimLampsLegend", "hits in a row", LampRowEnd(kAimLamps), -176);
    p.colors = tierColors;

    if (options.sectors) {
        // The five sectors along the bottom left, in slot order white .. yellow.
        for (int slot = 0; slot < RingTier::kTierCount; ++slot) {
            Color color = tierColors[static_cast<std::size_t>(RingTier::kTierCount - 1 - slot)];
            color.a = 0.5f;
            Image& sector = BackedPicture(
                scene, hud, "Sector_" + std::string(RingTier::SlotName(slot)),
                {.anchor = {0, 0}, .position = {30 + 52.0f * slot, 30}, .size = {44, 44}, .pivot = {0, 0}}, color);
            sector.gameObject().AddComponent<Transformer>();
            p.sectorSprites.emplace_back(&sector);
        }
        // Short enough to end left of where a bottom banner starts on a 640x360 screen.
        Legend(scene, hud, "SectorsLegend", "all five: +5 arrows",
               {.anchor = {0, 0}, .position = {30, 82}, .size = {260, 28}, .pivot = {0, 0}});

        // The hit-marker diagram at the bottom right: the face drawn 50 units to the metre,
        // tier by tier from the outside in; the marker sits where the last arrow landed.
        RectTransform& diagram =
            UiKit::Place(scene, hud, "TargetDiagram", {.anchor = {1, 0}, .position = kDiagramCentre, .size = {0, 0}});
        diagram.transform().SetLocalScale({kDiagramScale, kDiagramScale, 1});
        const float outer = 2 * layout.targetRadius * HitPopUps::kDiagramUnitsPerMetre;
        Backing(scene, diagram.gameObject(), "DiagramBacking",
                {.anchor = kCentre, .position = {0, 0}, .size = {outer, outer}});
        for (int tier = RingTier::kTierCount - 1; tier >= 0; --tier) {
            const float r = layout.targetRadius * static_cast<float>(tier + 1) / RingTier::kTierCount *
                            HitPopUps::kDiagramUnitsPerMetre;
            Picture(scene, diagram.gameObject(), "Tier" + std::to_string(tier),
                    {.anchor = kCentre, .position = {0, 0}, .size = {2 * r, 2 * r}},
                    tierColors[static_cast<std::size_t>(tier)]);
        }
        const float faceRadius = layout.targetRadius * HitPopUps::kDiagramUnitsPerMetre * kDiagramScale;
        Legend(scene, hud, "DiagramLegend", "last arrow",
               {.anchor = {1, 0},
                .position = {kDiagramCentre.x, kDiagramCentre.y + faceRadius + kRimWidth * kDiagramScale + 4},
                .size = {160, 24},
                .pivot = {0.5f, 0}},
               TextAnchor::MiddleCenter);
        Image& marker = Picture(scene, diagram.gameObject(), "hitPointUI",
                                {.anchor = kCentre, .position = {0, 0}, .size = {5, 5}}, {0, 1, 0.3f, 1});
        marker.gameObject().AddComponent<Transformer>();
        marker.gameObject().SetActive(false);
        p.hitPointUI = &marker.gameObject();
    }

    // Pop-ups over the arrow.
    // The ring score is large: it grows from nothing, so it must be big to read soon after a hit.
    p.pop_t_targetScore = &PopUp(scene, hud, "pop_t_targetScore", "", 84, Color::White());
    if (options.comboPopUp)
        p.pop_t_comboScore = &PopUp(scene, hud, "pop_t_comboScore", "Combo!", 48, {0.6f, 1.0f, 0.6f, 1});
    if (options.arrowsPopUp) p.pop_t_arrow = &PopUp(scene, hud, "pop_t_arrow", "", 52, {0.85f, 0.9f, 1.0f, 1});
    p.pop_t_aim = &PopUp(scene, hud, "pop_t_aim", "Aim Bonus", 40, Color::White());
    p.pop_t_big_target = &PopUp(scene, hud, "pop_t_big_target", "Big Target", 40, Color::White());

    // Made after the pop-ups, so it is drawn over them: the combo pop-up flies to the score and
    // must not hide its digits.
    if (options.score) {
        p.scoreTxt = &Value(scene, hud, "scoreTxt", "0",
                            {.anchor = kTopCentre, .position = {0, -52}, .size = {260, 64}, .pivot = kTopCentre}, 52);
        p.scoreTxt->outlineColor = kRim;
        // The combo pop-up rests right of the score, short of the view and pause buttons.
        p.scoreTxt->gameObject().AddComponent<PopUpLanding>().offset = {265, 0};
    }

    BuildCaption(scene, play);
    return p;
}

MatchHud::StartPanelParts MatchHud::BuildStartPanel(Scene& scene, PlayScene::Parts& play, const std::string& title,
                                                    const std::string& briefing) {
    StartPanelParts parts;
    const PlayHud::PanelParts panel = PlayHud::Panel(scene, *play.canvas, "PanelStart", title, play.hud);
    GameObject& root = *panel.panel;
    parts.title = panel.title;
    parts.facts = &UiKit::Label(scene, root, "Facts", "",
                                {.anchor = kCentre, .position = {0, PanelCard::kGreetingY}, .size = {720, 48}},
                                {.fontSize = 30, .bold = true});
    parts.briefing = &UiKit::Label(scene, root, "Starting_Text", briefing,
                                   {.anchor = kCentre, .position = {0, 40}, .size = {680, 150}},
                                   {.fontSize = 26, .color = {0.86f, 0.88f, 0.9f, 1}});
    Button& start =
        UiKit::MakeButton(scene, root, "Play_Button", "Play",
                          {.anchor = kCentre, .position = {0, PanelCard::kButtonsY}, .size = {260, 76}}, {});
    // Shown 2 s after the briefing starts, once a bow is equipped.
    start.gameObject().SetActive(false);
    parts.play = &start;
    parts.noShowAgain =
        &UiKit::MakeToggle(scene, root, "NoShowAgain", "Don't show this again",
                           {.anchor = kCentre, .position = {-120, PanelCard::kLowerButtonsY}, .size = {300, 36}});
    parts.panel = &root;
    return parts;
}

void MatchHud::WriteFactsOnOpen(const StartPanelParts& panel, std::function<std::string()> factsText,
                                std::function<std::string()> titleText) {
    StartPanelFacts& facts = panel.panel->AddComponent<StartPanelFacts>();
    facts.title = panel.title;
    facts.facts = panel.facts;
    facts.titleText = std::move(titleText);
    facts.factsText = std::move(factsText);
}

void MatchHud::BuildCaption(Scene& scene, PlayScene::Parts& play) {
    GameObject& holder =
        play.caption ? *play.caption : UiKit::Stretch(scene, *play.canvas, "SpeechCaption").gameObject();
    // The box is part of the HUD, so it goes whenever the HUD steps aside for a panel (the start panel
    // shows the briefing it speaks) and comes back with it while the line is still said. It stands at the
    // left under the lamp rows: clear of the face in every view (the side view's target stands lower, at
    // the left), of the bow, which is drawn right of the middle, and of a banner at the bottom.
    GameObject& parent = play.hud ? *play.hud : holder;
    Image& backdrop = Picture(scene, parent, "CaptionPanel",
                              {.anchor = kTopLeft, .position = kCaptionPlace, .size = kCaptionSize, .pivot = kTopLeft},
                              {0, 0, 0, 0.6f});
    Text& line = UiKit::Label(scene, backdrop.gameObject(), "CaptionText", "",
                              {.anchor = kCentre, .position = {0, 0}, .size = kCaptionSize - Vector2(24, 12)},
                              {.fontSize = kSmallestFont, .alignment = TextAnchor::MiddleLeft});
    line.outlineColor = kRim;
    SpeechCaption& caption = holder.AddComponent<SpeechCaption>();
    caption.panel = &backdrop.gameObject();
    caption.caption = &line;
}

void MatchHud::RimLabels(GameObject& hud) {
    std::vector<Text*> labels;
    hud.GetComponentsInChildren<Text>(labels, true);
    for (Text* label : labels) {
        if (label->outlineColor.a > 0 || label->GetComponentInParent<Button>()) continue;
        label->outlineColor = kRim;
    }
}

MatchHud::TargetParts MatchHud::BuildTargetSetups(Scene& scene, const PlaySceneLayout& layout, PlayScene::Parts& play) {
    TargetParts t;
    GameObject& rig = *play.targetRig;
    // The rig moves as a whole, so arrows stuck in it (attached to the rig) ride along.
    Animator* animator = rig.GetComponent<Animator>();
    if (!animator) animator = &rig.AddComponent<Animator>();
    animator->runtimeAnimatorController = TargetMotions::Modes(layout.targetPosition);
    if (!rig.GetComponent<Target>()) rig.AddComponent<Target>();

    // What holds the face up; looks only, so none of them can catch an arrow. The parts stand in the
    // rig's frame around the face, sized in metres like the meshes the looks give them.
    const float low = -layout.targetPosition.y, m = PlaySceneLayout::kUnitsPerMetre;
    using Looks = PlaySceneLooks;
    GameObject& board = SceneKit::Child(scene, &rig, Looks::kBoardSetUp);
    GameObject& pole = SceneKit::Child(scene, &rig, Looks::kPoleSetUp);
    GameObject& stand = SceneKit::Child(scene, &rig, Looks::kStandSetUp);
    Looks::DressTargetSetUps(
        {.rig = &rig,
         .board = &board,
         .legLeft = &SceneKit::Child(scene, &board, "LegLeft", {0.3f * m, low * 0.5f, -0.45f * m}, {0, 0, -12}),
         .legRight = &SceneKit::Child(scene, &board, "LegRight", {0.3f * m, low * 0.5f, 0.45f * m}, {0, 0, -12}),
         .legBack = &SceneKit::Child(scene, &board, "LegBack", {-0.5f * m, low * 0.5f, 0}, {0, 0, 18}),
         .mast = &SceneKit::Child(scene, &pole, "Mast", {-0.1f * m, low * 0.5f, 0}),
         .foot = &SceneKit::Child(scene, &pole, "Foot", {-0.1f * m, low, 0}),
         .frame = &SceneKit::Child(scene, &stand, "Frame", {-0.15f * m, 0, 0}),
         .base = &SceneKit::Child(scene, &stand, "Base", {-0.15f * m, low, 0})},
        layout);
    for (GameObject* setup : {&board, &pole, &stand}) setup->SetActive(false);
    t.board = &board;
    t.pole = &pole;
    t.stand = &stand;

    // The hit marker's frame: it moves with the face, x up the face and z across it,
    // so a hit's (z, x) there is its place on the HUD diagram.
    t.face = &SceneKit::Child(scene, &rig, "TargetFace", play.target->transform().localPosition(), {0, 0, 90});
    return t;
}

BoxCollider& MatchHud::BuildSpawnBox(Scene& scene, const Vector3& position, const Vector3& size) {
    GameObject& spawn = SceneKit::Child(scene, nullptr, "SpawnCollider", position);
    BoxCollider& box = spawn.AddComponent<BoxCollider>();
    box.size = size;
    box.SetEnabled(false);
    return box;
}

}  // namespace yc
