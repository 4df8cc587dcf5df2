/*
 * Runs bows and arrows through the same code: a KindFields table per kind maps an item number to
 * its settings keys and, through member pointers, to this object's panels, models and buttons.
 * Ownership, balance and equipped item are read back from PlayerPrefs rather than cached, so the
 * store is the one source of truth. Start turns stored purchases into visible buttons; Purchase
 * and Equip write the store, then call RefreshCards, which Update also runs each frame. Lists are
 * indexed by item - 1, except the owned keys and Buy buttons, which go by item number.
 */
#include "game/data/ShopScript.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/data/PrefKeys.h"

namespace yc {

namespace {

using ObjectField = ShopScript::ObjectField;
using ButtonField = Ref<Button> ShopScript::*;
using KindFields = ShopScript::KindFields;
using Kind = ShopScript::Kind;

// The equipped item's button is tinted, in every state a button can be in, so a press on Equip is
// answered on the button itself at once.
constexpr Color kEquippedTint{0.55f, 1.0f, 0.6f, 1};

// The normal colour alone decides whether there is work to do, so the three colours must change
// together. Hover and selection are 4% darker: the equipped tint 0.55, 1.0, 0.6 becomes 0.528,
// 0.96, 0.576, with alpha kept at 1.
void ShowEquipped(Button& button, bool equipped) {
    const Color tint = equipped ? kEquippedTint : Color::White();
    if (button.colors.normalColor == tint) return;
    const Color hover{tint.r * 0.96f, tint.g * 0.96f, tint.b * 0.96f, 1};
    button.colors.normalColor = tint;
    button.colors.highlightedColor = hover;
    button.colors.selectedColor = hover;
}

using S = ShopScript;
constexpr ObjectField kBowSpecs[] = {&S::Bow1Specs, &S::Bow2Specs, &S::Bow3Specs, &S::Bow4Specs, &S::Bow5Specs};
constexpr ObjectField kBowModels[] = {&S::GO_Bow1, &S::GO_Bow2, &S::GO_Bow3, &S::GO_Bow4, &S::GO_Bow5};
constexpr ObjectField kBowUse[] = {&S::UseBow1, &S::UseBow2, &S::UseBow3, &S::UseBow4, &S::UseBow5};
// Two leading nulls let the item number index this list directly: kBowBuy[3] is BuyBow3, while
// kBowUse[2] is UseBow3. The nulls must never be applied to an object.
constexpr ObjectField kBowBuy[] = {nullptr, nullptr, &S::BuyBow2, &S::BuyBow3, &S::BuyBow4, &S::BuyBow5};
constexpr ButtonField kBowItems[] = {&S::Bow1, &S::Bow2, &S::Bow3, &S::Bow4, &S::Bow5};
constexpr ObjectField kArrowSpecs[] = {&S::Arrow1Specs, &S::Arrow2Specs, &S::Arrow3Specs, &S::Arrow4Specs,
                                       &S::Arrow5Specs};
constexpr ObjectField kArrowModels[] = {&S::GO_Arrow1, &S::GO_Arrow2, &S::GO_Arrow3, &S::GO_Arrow4, &S::GO_Arrow5};
constexpr ObjectField kArrowUse[] = {&S::UseArrow1, &S::UseArrow2, &S::UseArrow3, &S::UseArrow4, &S::UseArrow5};
constexpr ObjectField kArrowBuy[] = {nullptr, nullptr, &S::BuyArrow2, &S::BuyArrow3, &S::BuyArrow4, &S::BuyArrow5};
constexpr ButtonField kArrowItems[] = {&S::Arrow1, &S::Arrow2, &S::Arrow3, &S::Arrow4, &S::Arrow5};

// A kind's lists hold one field per catalogue row: a new row needs its named fields here.
template <std::size_t N, std::size_t ByNumber>
constexpr bool OnePerItem(Kind kind, std::size_t keys, const ObjectField (&)[N], const ObjectField (&)[ByNumber]) {
    // With five catalogue rows the lists by position need 5 entries and those by item number 6,
    // slot 0 included. A mismatch stops the build instead of indexing past an end at run time.
    const auto count = static_cast<std::size_t>(ShopScript::CountOf(kind));
    return N == count && ByNumber == count + 1 && keys == count + 1;
}
static_assert(OnePerItem(Kind::Bow, PrefKeys::kBowOwned.size(), kBowUse, kBowBuy) &&
                  std::size(kBowSpecs) == std::size(kBowUse) && std::size(kBowModels) == std::size(kBowUse) &&
                  std::size(kBowItems) == std::size(kBowUse),
              "every bow of the catalogue has its fields");
static_assert(OnePerItem(Kind::Arrow, PrefKeys::kArrowOwned.size(), kArrowUse, kArrowBuy) &&
                  std::size(kArrowSpecs) == std::size(kArrowUse) && std::size(kArrowModels) == std::size(kArrowUse) &&
                  std::size(kArrowItems) == std::size(kArrowUse),
              "every arrow of the catalogue has its fields");

// The spans view the constexpr arrays above, which last as long as the program. Initialisers must
// keep the order in which KindFields declares its members.
const KindFields kBows{
    .title = "Bow",
    .useKey = PrefKeys::kUseBow,
    .styleKey = PrefKeys::kUseBowStyle,
    .ownedKeys = PrefKeys::kBowOwned,
    .specsPanel = &S::PanelBowspecs,
    .specsTitle = &S::BowSpecsText,
    .specs = kBowSpecs,
    .models = kBowModels,
    .use = kBowUse,
    .buy = kBowBuy,
    .items = kBowItems,
};
const KindFields kArrows{
    .title = "Arrow",
    .useKey = PrefKeys::kUseArrow,
    .styleKey = PrefKeys::kUseArrowStyle,
    .ownedKeys = PrefKeys::kArrowOwned,
    .specsPanel = &S::PanelArrowspecs,
    .specsTitle = &S::ArrowSpecsText,
    .specs = kArrowSpecs,
    .models = kArrowModels,
    .use = kArrowUse,
    .buy = kArrowBuy,
    .items = kArrowItems,
};

void StopAttention(const Ref<GameObject>& button) {
    if (GameObject* o = button.Get())
        if (TweenAnimation* tween = o->GetComponent<TweenAnimation>()) tween->SetEnabled(false);
}

}  // namespace

const ShopScript::KindFields& ShopScript::FieldsOf(Kind kind) { return kind == Kind::Bow ? kBows : kArrows; }

void ShopScript::Start() {
    for (const KindFields* kind : {&kBows, &kArrows}) {
        // Begins at 2 because slots 0 and 1 of the buy list are null member pointers. For a bought
        // item 4, buy[4] is hidden and use[3] shown.
        for (std::size_t item = 2; item < kind->ownedKeys.size(); ++item) {
            if (PlayerPrefs::GetInt(kind->ownedKeys[item], 0) != 1) continue;
            SetActive(this->*kind->buy[item], false);
            SetActive(this->*kind->use[item - 1], true);
        }
        // Equip stores 1 under this key when item 1 is equipped, so the animation stays off in
        // later sessions.
        if (PlayerPrefs::GetInt(kind->styleKey, 0) > 0) StopAttention(this->*kind->use[0]);
    }
}

void ShopScript::Update() {
    if (Text* coins = TotalCoinstext.Get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0));
        SetText(coins, digits);
    }
    RefreshCards(Kind::Arrow);
    RefreshCards(Kind::Bow);
}

void ShopScript::RefreshCards(Kind kind) {
    const KindFields& f = FieldsOf(kind);
    // The default 0 matches no item, so before the first equip every button reads "Equip" and item
    // 1 shows as "Owned".
    const int equipped = PlayerPrefs::GetInt(f.useKey, 0);
    std::span<CardParts> cards = CardsOf(kind);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int item = static_cast<int>(i) + 1;
        const CardParts& card = cards[i];
        SetText(card.useLabel, equipped == item ? "Equipped" : "Equip");
        if (Button* use = card.use.Get()) ShowEquipped(*use, equipped == item);
        if (Text* status = card.status.Get()) {
            // Item 1 is tested first since its key slot is empty and must not be looked up. i + 1
            // is the item number here: the card at index 2 reads ownedKeys[3].
            const bool owned = item == 1 || PlayerPrefs::GetInt(f.ownedKeys[i + 1], 0) == 1;
            char price[32];
            std::snprintf(price, sizeof price, "%d coins", PriceOf(kind, item));
            SetText(status, equipped == item ? "Equipped" : owned ? "Owned" : price);
        }
    }
}

void ShopScript::Purchase(Kind kind, int item) {
    // Item 1 is refused along with numbers off the catalogue: it has no owned key and no Buy
    // button.
    if (item < 2 || !Valid(kind, item)) return;
    const KindFields& f = FieldsOf(kind);
    const int price = PriceOf(kind, item);
    const int coins = PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0);
    // A balance equal to the price is enough: 300 coins buy a 300-coin item and leave 0. Nothing
    // has been changed yet when the purchase is turned down.
    if (coins < price) {
        StartCoroutine(LowCois());
        return;
    }
    if (kind == Kind::Bow)
        if (Button* b = (this->*f.items[static_cast<std::size_t>(item - 1)]).Get()) b->interactable = true;
    {
        // The price and the item are one change: a kill between them must not take the coins alone.
        PlayerPrefs::Batch purchase;
        PlayerPrefs::SetInt(PrefKeys::kTotalCoins, coins - price);
        PlayerPrefs::SetInt(f.ownedKeys[item], 1);
    }
    SetActive(this->*f.buy[static_cast<std::size_t>(item)], false);
    SetActive(this->*f.use[static_cast<std::size_t>(item - 1)], true);
    RefreshCards(kind);  // the card says "Owned" in the frame of the purchase
}

Coroutine ShopScript::LowCois() {
    SetActive(Insufficient_Coins_Dia, true);
    co_await WaitForSeconds(kLowCoinsSeconds);
    SetActive(Insufficient_Coins_Dia, false);
}

// Only switches things on, so HideSpecs has to run before another item is shown, or both models
// stay visible.
void ShopScript::ShowSpecs(Kind kind, int item) {
    if (!Valid(kind, item)) return;
    const KindFields& f = FieldsOf(kind);
    const std::size_t i = static_cast<std::size_t>(item - 1);
    SetActive(this->*f.specsPanel, true);
    SetActive(this->*f.specs[i], true);
    if (Text* title = (this->*f.specsTitle).Get())
        title->text = std::string(f.title) + " Specs : " + std::to_string(item);
    SetActive(this->*f.models[i], true);
    SetActive(Directional_Light, true);
}

void ShopScript::HideSpecs(Kind kind) {
    const KindFields& f = FieldsOf(kind);
    SetActive(this->*f.specsPanel, false);
    // The open item isn't remembered, so each model and specs object of the kind is switched off,
    // whichever was shown.
    for (ObjectField model : f.models) SetActive(this->*model, false);
    for (ObjectField specs : f.specs) SetActive(this->*specs, false);
    SetActive(Directional_Light, false);
}

void ShopScript::Equip(Kind kind, int item) {
    if (!Valid(kind, item)) return;
    const KindFields& f = FieldsOf(kind);
    PlayerPrefs::SetInt(f.useKey, item);
    SetActive(EquipInfoPanel, true);
    if (Text* text = EquipedItemtext.Get())
        text->text = std::string("You Equipped ") + f.title + " " + std::to_string(item);
    if (item == 1) {
        StopAttention(this->*f.use[0]);
        PlayerPrefs::SetInt(f.styleKey, 1);
    }
    RefreshCards(kind);  // the buttons answer the press in the frame it lands
}

void ShopScript::EquipBackBtn() { SetActive(EquipInfoPanel, false); }

}  // namespace yc
