/*
 * Builds the shop's widget tree, its turning preview models and their light, and wires the buttons
 * to ShopScript. Bows and arrows go through the same code: a KindUi supplies the button
 * operations, and ShopScript::FieldsOf supplies member pointers through which each new widget is
 * stored in the script. Build creates the script first, since the buttons bind to it, then the
 * cards, then the details panels, whose Back buttons need the items panel. Opening details hides
 * the cards, and Back brings them back. The preview light is made beforehand and passed in, and
 * the shop, its dialogs, the models and the light all start inactive.
 */
#include "game/scenes/ShopPanel.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/assets/models/EquipmentCatalogue.h"
#include "game/assets/models/EquipmentModels.h"
#include "game/assets/models/EquipmentPictures.h"
#include "game/data/ShopScript.h"
#include "game/frontend/MenuController.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"
#include "game/shooting/Rotate.h"

namespace yc {

namespace {

constexpr Color kGold{1.0f, 0.86f, 0.45f, 1};
constexpr Color kCard{0.16f, 0.18f, 0.2f, 0.95f};
// Where the preview models turn, in the menu camera's frame: right of the centre, beside the specs card.
constexpr Vector3 kPreviewSpot{1.5f, -0.05f, 3.4f};
constexpr float kTurnDegreesPerFrame = 0.8f;

using Kind = ShopScript::Kind;
using Action = void (ShopScript::*)();

// What the buttons of one kind of item call; its fields are ShopScript::FieldsOf(kind).
struct KindUi {
    // Selects the catalogue, the pictures and models, and the ShopScript fields that go with these
    // operations.
    Kind kind;
    // Indexed from zero: entry 0 belongs to item 1, unlike purchase below.
    std::span<const Action> showSpecs, equip;
    std::span<const Action> purchase;  // by item number; items 0 and 1 have none
    Action back;
};

using S = ShopScript;
// Order matters in these tables: a card picks its operation by position alone, so a swapped pair
// would open or equip the wrong item without a compile error.
constexpr Action kBowSpecs[] = {&S::Bow1SpecsBtn, &S::Bow2SpecsBtn, &S::Bow3SpecsBtn, &S::Bow4SpecsBtn,
                                &S::Bow5SpecsBtn};
constexpr Action kBowEquip[] = {&S::UseBow1Btn, &S::UseBow2Btn, &S::UseBow3Btn, &S::UseBow4Btn, &S::UseBow5Btn};
// Entries 0 and 1 are null placeholders that let the item number be the index. They are never
// bound, because item 1 gets no Buy button.
constexpr Action kBowBuy[] = {nullptr,           nullptr,           &S::Purchase_Bow2,
                              &S::Purchase_Bow3, &S::Purchase_Bow4, &S::Purchase_Bow5};
constexpr Action kArrowSpecs[] = {&S::Arrow1SpecsBtn, &S::Arrow2SpecsBtn, &S::Arrow3SpecsBtn, &S::Arrow4SpecsBtn,
                                  &S::Arrow5SpecsBtn};
constexpr Action kArrowEquip[] = {&S::UseArrow1Btn, &S::UseArrow2Btn, &S::UseArrow3Btn, &S::UseArrow4Btn,
                                  &S::UseArrow5Btn};
constexpr Action kArrowBuy[] = {
    nullptr, nullptr, &S::Purchase_Arrow2, &S::Purchase_Arrow3, &S::Purchase_Arrow4, &S::Purchase_Arrow5};
// Changing the item count without extending the tables stops the build here rather than reading
// past their ends. The purchase table is one longer because its index starts at the unused item 0.
static_assert(std::size(kBowSpecs) == S::kBowCount && std::size(kBowEquip) == S::kBowCount &&
                  std::size(kBowBuy) == S::kBowCount + 1,
              "every bow of the catalogue has its buttons' operations");
static_assert(std::size(kArrowSpecs) == S::kArrowCount && std::size(kArrowEquip) == S::kArrowCount &&
                  std::size(kArrowBuy) == S::kArrowCount + 1,
              "every arrow of the catalogue has its buttons' operations");

// The spans only view the tables above, which have static storage and so outlive any shop built
// from them.
const KindUi kBowUi{Kind::Bow, kBowSpecs, kBowEquip, kBowBuy, &S::BackBtnBowSpecs};
const KindUi kArrowUi{Kind::Arrow, kArrowSpecs, kArrowEquip, kArrowBuy, &S::BackBtnArrowSpecs};

// The name and details text of an item, from its catalogue row.
struct ItemTexts {
    const char* name;
    const char* specs;
};
// Takes the item number counted from 1, as the card and details loops do, not the zero-based
// index.
ItemTexts TextsOf(Kind kind, int item) {
    if (kind == Kind::Bow) {
        const auto& row = EquipmentCatalogue::Bow(item);
        return {row.name, row.specs};
    }
    const auto& row = EquipmentCatalogue::Arrow(item);
    return {row.name, row.specs};
}

// No text of the shop is smaller than this many canvas units: 12 pixels on a 640×360 screen.
constexpr int kSmallestFont = 24;

// A button's own label, the one text it is made with.
Text& LabelOf(Button& button) { return *button.gameObject().GetComponentInChildren<Text>(true); }

// A shop button bound to one of ShopScript's operations; the call is skipped once the shop is gone.
Button& ShopButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                   const UiPlace& place, ShopScript& shop, Action action) {
    Button& button = UiKit::MakeButton(scene, parent, name, label, place, {});
    // The operation is registered before the click sound; listeners that callers add, such as
    // hiding the cards, come after both.
    button.onClick.AddListener(&shop, action);
    button.onClick.AddListener(&UiKit::PlayClick);
    Text& text = LabelOf(button);
    // Raises small labels to the minimum and leaves larger ones as UiKit made them.
    text.fontSize = std::max(text.fontSize, kSmallestFont);
    return button;
}

// Hangs the model under the camera, so it keeps its place in the view wherever the camera stands.
// The caller stores the returned turntable in the shop, which is the object to switch on or off.
GameObject& PreviewModel(Scene& scene, GameObject& camera, Kind kind, int item) {
    const std::string name = std::string(kind == Kind::Bow ? "GO_Bow" : "GO_Arrow") + std::to_string(item);
    GameObject& turntable = SceneKit::Child(scene, &camera, name, kPreviewSpot);
    // The turn is applied to the parent, so the arrow's own tilt and scale on the child stay as
    // set while it spins.
    turntable.AddComponent<Rotate>().Rotation = {0, kTurnDegreesPerFrame, 0};
    // Arrows lie across the view, a little larger than life so their colours read.
    GameObject& model = kind == Kind::Bow ? SceneKit::Child(scene, &turntable, "Model")
                                          : SceneKit::Child(scene, &turntable, "Model", {0, 0, 0}, {-12, 90, 0});
    if (kind == Kind::Arrow) model.transform().SetLocalScale({1.8f, 1.8f, 1.8f});
    model.AddComponent<MeshRenderer>().mesh =
        kind == Kind::Bow ? EquipmentModels::BowPreview(item) : EquipmentModels::Arrow(item);
    // The models of both kinds share one spot, so they start hidden and should be shown one at a
    // time.
    turntable.SetActive(false);
    return turntable;
}

// The item button shows the item's picture over its name.
void DressItemButton(Scene& scene, Button& button, float width, Kind kind, int item) {
    // Reuses the label the button was made with instead of adding a second text; the picture is
    // added as a new child.
    Text& name = LabelOf(button);
    RectTransform& nameRect = name.rectTransform();
    nameRect.anchoredPosition = {0, -48};
    nameRect.sizeDelta = {width, 30};
    name.fontStyle = FontStyle::Normal;  // the longest names fit the card in the smallest font
    GameObject& frame = UiKit::Panel(scene, button.gameObject(), "Picture",
                                     {.position = {0, 18}, .size = {width - 4, 90}}, EquipmentPictures::kBackground)
                            .gameObject();
    Image& picture = UiKit::Panel(scene, frame, "Image", {.size = {width - 8, 86}}, Color::White());
    picture.sprite = kind == Kind::Bow ? EquipmentPictures::Bow(item) : EquipmentPictures::Arrow(item);
    // The catalogue picture is fitted into the box without being stretched, so a change of card
    // width does not distort it.
    picture.preserveAspect = true;
    // Neither image takes pointer hits, so a press on the picture is left to the button
    // underneath.
    for (Image* image : {frame.GetComponent<Image>(), &picture}) image->raycastTarget = false;
}

// Builds one row of cards for a kind, with rowY as the height of the card centres. Besides the
// widgets, it fills the shop's card parts and field arrays, which must have room for the kind's
// full count.
void BuildCards(Scene& scene, GameObject& items, GameObject& camera, ShopScript& shop, const KindUi& ui, float rowY) {
    const ShopScript::KindFields& f = ShopScript::FieldsOf(ui.kind);
    std::span<ShopScript::CardParts> parts = shop.CardsOf(ui.kind);
    // The count also sets the card spacing: five items would allow 1240 / 5 = 248, capped to 240,
    // while eight would shrink it to 155.
    const int count = ShopScript::CountOf(ui.kind);
    // Five cards a row at the full step; more share the panel's width.
    const float step = std::min(240.0f, 1240.0f / static_cast<float>(count));
    UiKit::Label(scene, items, std::string(f.title) + "sTitle", std::string(f.title) + "s",
                 {.anchor = {0.5f, 0.5f}, .position = {-560, rowY + 155}, .size = {200, 36}, .pivot = {0, 0.5f}},
                 {.fontSize = 30, .alignment = TextAnchor::MiddleLeft, .color = kGold, .bold = true});
    for (int item = 1; item <= count; ++item) {
        const std::size_t i = static_cast<std::size_t>(item - 1);
        const std::string n = std::to_string(item);
        // Centres the row on x = 0. With five cards at a step of 240, item 1 is at 240 * (0 - 2) =
        // -480, item 3 at 0 and item 5 at 480.
        const float x = step * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f);
        // The 20 units taken off the step are the gap between neighbouring cards: 220 wide at a
        // step of 240.
        GameObject& card = UiKit::Panel(scene, items, std::string(f.title) + "Card" + n,
                                        {.position = {x, rowY}, .size = {step - 20, 260}}, kCard)
                               .gameObject();
        // The item button: the picture and name; it opens the details panel when pressable.
        const float buttonWidth = step - 28;
        // Bound to the same operation as the Specs button below, so both open the same details.
        Button& itemButton = ShopButton(scene, card, std::string(f.title) + n, TextsOf(ui.kind, item).name,
                                        {.position = {0, 62}, .size = {buttonWidth, 130}}, shop, ui.showSpecs[i]);
        DressItemButton(scene, itemButton, buttonWidth, ui.kind, item);
        // Only the first item's picture button starts pressable; the others can still be looked at
        // through their Specs button.
        itemButton.interactable = item == 1;
        // f.items[i] is a pointer to a ShopScript member, and it binds before .*, so this assigns
        // the shop's own field for the item.
        shop.*f.items[i] = &itemButton;
        // The price until bought, then "Owned" or "Equipped"; the shop keeps it up to date.
        parts[i].status = &UiKit::Label(scene, card, "Price", "", {.position = {0, -18}, .size = {200, 30}},
                                        {.fontSize = kSmallestFont});
        Button& specs =
            ShopButton(scene, card, "Specs", "Specs", {.position = {0, -58}, .size = {180, 42}}, shop, ui.showSpecs[i]);
        // Opening a details panel clears the cards from the model's way.
        for (Button* opens : {&itemButton, &specs})
            opens->onClick.AddListener([ref = Ref<GameObject>(&items)] { SetActive(ref, false); });
        // Equip and Buy share this place, so at most one of them may be active on a card.
        const UiPlace lower{.position = {0, -104}, .size = {180, 46}};
        Button& use = ShopButton(scene, card, std::string("Use") + f.title + n, "Equip", lower, shop, ui.equip[i]);
        // The shop keeps the object for showing and hiding; the card parts below keep the button
        // and its label for changing its state and text.
        shop.*f.use[i] = &use.gameObject();
        parts[i].use = &use;
        parts[i].useLabel = &LabelOf(use);
        // Item 1 has no purchase: its Equip button is active from the start and pulses gently,
        // growing by 8 percent.
        if (item == 1) {
            TweenAnimation& pulse = use.gameObject().AddComponent<TweenAnimation>();
            pulse.kind = TweenAnimation::Kind::Scale;
            pulse.toScale = {1.08f, 1.08f, 1};
            pulse.duration = 0.6f;
            pulse.ease = TweenAnimation::Ease::InOutSine;
        } else {
            // Later items start with Buy showing and Equip hidden, so the two do not overlap.
            use.gameObject().SetActive(false);
            // Purchases are indexed by item number, so i + 1 is right here: for item 2, i is 1 and
            // entry 2 is Purchase_Bow2 or Purchase_Arrow2. Plain i would bind the null entry.
            Button& buy =
                ShopButton(scene, card, std::string("Buy") + f.title + n, "Buy", lower, shop, ui.purchase[i + 1]);
            // The buy fields use the same numbering as the purchase table, while the use fields
            // above count from zero.
            shop.*f.buy[i + 1] = &buy.gameObject();
        }
        // The model hangs under the camera rather than the card, so hiding the cards leaves it
        // visible.
        shop.*f.models[i] = &PreviewModel(scene, camera, ui.kind, item);
    }
}

// Builds one details panel for a kind, with a text for each item stacked in the same card. The
// items panel is passed in because Back has to show it again.
void BuildSpecsPanel(Scene& scene, GameObject& root, ShopScript& shop, const KindUi& ui, GameObject& items) {
    const ShopScript::KindFields& f = ShopScript::FieldsOf(ui.kind);
    GameObject& panel = UiKit::Stretch(scene, root, std::string("Panel") + f.title + "specs").gameObject();
    // Anchored to the left edge, which leaves the right side of the view free for the turning
    // model.
    GameObject& card =
        UiKit::Panel(scene, panel, UiKit::kCard,
                     {.anchor = {0, 0.5f}, .position = {40, -45}, .size = {560, 560}, .pivot = {0, 0.5f}},
                     UiKit::kPanelColor)
            .gameObject();
    // Left empty here; the shop holds the label so that the heading can be filled in later.
    shop.*f.specsTitle = &UiKit::Label(scene, card, std::string(f.title) + "SpecsText", "",
                                       {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {520, 60}},
                                       {.fontSize = 36, .color = kGold, .bold = true});
    for (int item = 1; item <= ShopScript::CountOf(ui.kind); ++item) {
        const std::size_t i = static_cast<std::size_t>(item - 1);
        const ItemTexts texts = TextsOf(ui.kind, item);
        GameObject& specs = UiKit::Label(scene, card, std::string(f.title) + std::to_string(item) + "Specs",
                                         std::string(texts.name) + "\n" + texts.specs,
                                         {.position = {0, 20}, .size = {500, 300}}, {.fontSize = 26})
                                .gameObject();
        // The texts lie on top of one another, so each starts hidden and only the chosen item's
        // should be active.
        specs.SetActive(false);
        shop.*f.specs[i] = &specs;
    }
    Button& back = ShopButton(scene, card, "Back", "Back",
                              {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {240, 64}}, shop, ui.back);
    back.isBackButton = true;
    // The cards make room for the turning model while the panel is up.
    back.onClick.AddListener([ref = Ref<GameObject>(&items)] { SetActive(ref, true); });
    panel.SetActive(false);
    shop.*f.specsPanel = &panel;
}

}  // namespace

GameObject& ShopPanel::BuildPreviewLight(Scene& scene, const Environment& menuSky) {
    GameObject& light = SceneKit::Child(scene, nullptr, "Directional_Light");
    // Works on a copy: the menu's own environment keeps its light, and whatever is not overridden
    // below stays as in the menu sky.
    Environment studio = menuSky;
    studio.sunDirection = {-0.8f, -0.5f, 0.35f};  // from behind the menu camera, over its shoulder
    studio.sunIntensity = 1.25f;
    studio.ambient = {0.55f, 0.56f, 0.6f, 1};
    light.AddComponent<SkyEnvironment>().environment = studio;
    // Starts off, so the menu keeps its own lighting until this object is activated.
    light.SetActive(false);
    return light;
}

// The preview light and the menu controller must exist already. The returned script belongs to the
// shop's root object, which is still inactive at this point.
ShopScript& ShopPanel::Build(Scene& scene, GameObject& canvas, GameObject& camera, GameObject& previewLight,
                             MenuController& menu) {
    GameObject& root = UiKit::Stretch(scene, canvas, "Panel_Shop").gameObject();
    // Added before any widget, since buttons bind to this script and the builders write their
    // results into its fields.
    ShopScript& shop = root.AddComponent<ShopScript>();
    shop.Directional_Light = &previewLight;

    GameObject& bar = UiKit::Panel(scene, root, "ShopBar",
                                   {.anchor = {0.5f, 1}, .position = {0, -45}, .size = {1280, 90}}, UiKit::kPanelColor)
                          .gameObject();
    UiKit::Label(scene, bar, "Title", "Shop",
                 {.anchor = {0, 0.5f}, .position = {40, 0}, .size = {300, 70}, .pivot = {0, 0.5f}},
                 {.fontSize = 48, .alignment = TextAnchor::MiddleLeft, .color = kGold, .bold = true});
    UiKit::Label(scene, bar, "CoinsCaption", "Coins",
                 {.anchor = {1, 0.5f}, .position = {-420, 0}, .size = {120, 50}, .pivot = {1, 0.5f}},
                 {.fontSize = 26, .alignment = TextAnchor::MiddleRight});
    // The zero is a starting text; the shop holds the label to show the real total.
    shop.TotalCoinstext =
        &UiKit::Label(scene, bar, "TotalCoinstext", "0",
                      {.anchor = {1, 0.5f}, .position = {-260, 0}, .size = {150, 50}, .pivot = {1, 0.5f}},
                      {.fontSize = 34, .alignment = TextAnchor::MiddleRight, .color = kGold, .bold = true});
    // Made through UiKit directly because its operation belongs to MenuController, while
    // ShopButton binds only ShopScript's. The smallest font size therefore has to be applied here
    // by hand.
    Button& close =
        UiKit::MakeButton(scene, bar, "Close", "Close",
                          {.anchor = {1, 0.5f}, .position = {-30, 0}, .size = {180, 64}, .pivot = {1, 0.5f}}, {});
    LabelOf(close).fontSize = std::max(LabelOf(close).fontSize, kSmallestFont);
    close.onClick.AddListener(&menu, &MenuController::Close_Shop);
    close.isBackButton = true;

    // Everything under the bar, however tall the canvas is; the two rows keep to its middle.
    Image& itemsPanel = UiKit::Panel(scene, root, "ShopItems", {}, UiKit::kPanelColor);
    RectTransform& itemsRect = itemsPanel.rectTransform();
    // Stretched to the whole shop, then made 90 shorter and moved down 45, so the top edge drops
    // by the bar's height and the bottom edge stays. On a canvas 720 high the panel fills the
    // lower 630.
    itemsRect.SetAnchors({0, 0}, {1, 1});
    itemsRect.anchoredPosition = {0, -45};
    itemsRect.sizeDelta = {0, -90};
    GameObject& items = itemsPanel.gameObject();
    // With cards 260 high, the bows span 5 to 265 and the arrows -305 to -45. The arrows' title,
    // 155 above its row's centre, lands at -20, in the gap between them.
    BuildCards(scene, items, camera, shop, kBowUi, 135);
    BuildCards(scene, items, camera, shop, kArrowUi, -175);
    for (const KindUi* ui : {&kBowUi, &kArrowUi}) BuildSpecsPanel(scene, root, shop, *ui, items);

    GameObject& info =
        UiKit::Panel(scene, root, "EquipInfoPanel", {.size = {620, 240}}, UiKit::kPanelColor).gameObject();
    // The text is left empty because it depends on the item; the OK button below closes the
    // message through the shop's own operation.
    shop.EquipedItemtext = &UiKit::Label(scene, info, "EquipedItemtext", "", {.position = {0, 40}, .size = {580, 70}},
                                         {.fontSize = 34, .color = kGold, .bold = true});
    ShopButton(scene, info, "OK", "OK", {.position = {0, -60}, .size = {200, 64}}, shop, &ShopScript::EquipBackBtn)
        .isBackButton = true;
    info.SetActive(false);
    shop.EquipInfoPanel = &info;

    GameObject& notice =
        UiKit::Panel(scene, root, "Insufficient_Coins_Dia", {.size = {560, 140}}, {0.55f, 0.12f, 0.1f, 0.95f})
            .gameObject();
    UiKit::Label(scene, notice, "Text", "Not enough coins", {.size = {540, 120}}, {.fontSize = 40, .bold = true});
    // The notice has no button, so its background lets presses through to what lies beneath it.
    notice.GetComponent<Image>()->raycastTarget = false;
    notice.SetActive(false);
    shop.Insufficient_Coins_Dia = &notice;

    // Hides the finished shop with one switch on the root; the inner panels keep their own
    // starting states for when it is shown.
    root.SetActive(false);
    return shop;
}

}  // namespace yc
