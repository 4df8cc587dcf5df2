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

using ObjectField = Ref<GameObject> ShopScript::*;

using KindFields = ShopScript::KindFields;

// The equipped item's button is tinted, in every state a button can be in, so a press on Equip is
// answered on the button itself at once.
constexpr Color kEquippedTint{0.55f, 1.0f, 0.6f, 1};

void ShowEquipped(Button& button, bool equipped) {
    const Color tint = equipped ? kEquippedTint : Color::White();
    if (button.colors.normalColor == tint) return;
    const Color hover{tint.r * 0.96f, tint.g * 0.96f, tint.b * 0.96f, 1};
    button.colors.normalColor = tint;
    button.colors.highlightedColor = hover;
    button.colors.selectedColor = hover;
}
using S = ShopScript;
const KindFields kBows{
    "Bow",
    PrefKeys::kUseBow,
    PrefKeys::kUseBowStyle,
    PrefKeys::kBowOwned,
    &S::PanelBowspecs,
    &S::BowSpecsText,
    {&S::Bow1Specs, &S::Bow2Specs, &S::Bow3Specs, &S::Bow4Specs, &S::Bow5Specs},
    {&S::GO_Bow1, &S::GO_Bow2, &S::GO_Bow3, &S::GO_Bow4, &S::GO_Bow5},
    {&S::UseBow1, &S::UseBow2, &S::UseBow3, &S::UseBow4, &S::UseBow5},
    {nullptr, nullptr, &S::BuyBow2, &S::BuyBow3, &S::BuyBow4, &S::BuyBow5},
    {&S::Bow1, &S::Bow2, &S::Bow3, &S::Bow4, &S::Bow5},
};
const KindFields kArrows{
    "Arrow",
    PrefKeys::kUseArrow,
    PrefKeys::kUseArrowStyle,
    PrefKeys::kArrowOwned,
    &S::PanelArrowspecs,
    &S::ArrowSpecsText,
    {&S::Arrow1Specs, &S::Arrow2Specs, &S::Arrow3Specs, &S::Arrow4Specs, &S::Arrow5Specs},
    {&S::GO_Arrow1, &S::GO_Arrow2, &S::GO_Arrow3, &S::GO_Arrow4, &S::GO_Arrow5},
    {&S::UseArrow1, &S::UseArrow2, &S::UseArrow3, &S::UseArrow4, &S::UseArrow5},
    {nullptr, nullptr, &S::BuyArrow2, &S::BuyArrow3, &S::BuyArrow4, &S::BuyArrow5},
    {&S::Arrow1, &S::Arrow2, &S::Arrow3, &S::Arrow4, &S::Arrow5},
};

bool ValidItem(int item) { return EquipmentCatalogue::Valid(item); }

// The settings keys are the catalogue's; the list of stored values names them too.
constexpr bool SameOwnedKeys() {
    if (std::size(PrefKeys::kBowOwned) != ShopScript::kItemCount + 1 ||
        std::size(PrefKeys::kArrowOwned) != ShopScript::kItemCount + 1)
        return false;
    for (int item = 2; item <= ShopScript::kItemCount; ++item) {
        const auto i = static_cast<std::size_t>(item);
        if (PrefKeys::kBowOwned[i] != EquipmentCatalogue::Bow(item).ownedKey ||
            PrefKeys::kArrowOwned[i] != EquipmentCatalogue::Arrow(item).ownedKey)
            return false;
    }
    return true;
}
static_assert(SameOwnedKeys(), "every bought item has its settings key");
static_assert(
    [] {
        for (const auto& arrow : EquipmentCatalogue::kArrows)
            if (arrow.price != ShopScript::kPrices[static_cast<std::size_t>(arrow.number)]) return false;
        return true;
    }(),
    "an arrow costs what the bow of its number costs");

void StopAttention(const Ref<GameObject>& button) {
    if (GameObject* o = button.Get())
        if (TweenAnimation* tween = o->GetComponent<TweenAnimation>()) tween->SetEnabled(false);
}

}  // namespace

const ShopScript::KindFields& ShopScript::FieldsOf(Kind kind) { return kind == Kind::Bow ? kBows : kArrows; }

void ShopScript::Start() {
    for (const KindFields* kind : {&kBows, &kArrows}) {
        for (int item = 2; item <= kItemCount; ++item) {
            if (PlayerPrefs::GetInt(kind->ownedKeys[item], 0) != 1) continue;
            SetActive(this->*kind->buy[static_cast<std::size_t>(item)], false);
            SetActive(this->*kind->use[static_cast<std::size_t>(item - 1)], true);
        }
        if (PlayerPrefs::GetInt(kind->styleKey, 0) > 0) StopAttention(this->*kind->use[0]);
    }
}

void ShopScript::Update() {
    if (Text* coins = TotalCoinstext.Get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0));
        SetText(coins, digits);
    }
    RefreshEquipLabels(Kind::Arrow);
    RefreshEquipLabels(Kind::Bow);
}

void ShopScript::RefreshEquipLabels(Kind kind) {
    const KindFields& f = FieldsOf(kind);
    const int equipped = PlayerPrefs::GetInt(f.useKey, 0);
    for (int item = 1; item <= kItemCount; ++item) {
        GameObject* button = (this->*f.use[static_cast<std::size_t>(item - 1)]).Get();
        Transform* label = button ? button->transform().Find("Text") : nullptr;
        Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
        SetText(text, equipped == item ? "Equipped" : "Equip");
        if (Button* pressable = button ? button->GetComponent<Button>() : nullptr)
            ShowEquipped(*pressable, equipped == item);
    }
}

void ShopScript::Purchase(Kind kind, int item) {
    if (item < 2 || item > kItemCount) return;
    const KindFields& f = FieldsOf(kind);
    const int price = kPrices[static_cast<std::size_t>(item)];
    const int coins = PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0);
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
}

Coroutine ShopScript::LowCois() {
    SetActive(Insufficient_Coins_Dia, true);
    co_await WaitForSeconds(kLowCoinsSeconds);
    SetActive(Insufficient_Coins_Dia, false);
}

void ShopScript::ShowSpecs(Kind kind, int item) {
    if (!ValidItem(item)) return;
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
    for (ObjectField model : f.models) SetActive(this->*model, false);
    for (ObjectField specs : f.specs) SetActive(this->*specs, false);
    SetActive(Directional_Light, false);
}

void ShopScript::Equip(Kind kind, int item) {
    if (!ValidItem(item)) return;
    const KindFields& f = FieldsOf(kind);
    PlayerPrefs::SetInt(f.useKey, item);
    SetActive(EquipInfoPanel, true);
    if (Text* text = EquipedItemtext.Get())
        text->text = std::string("You Equipped ") + f.title + " " + std::to_string(item);
    if (item == 1) {
        StopAttention(this->*f.use[0]);
        PlayerPrefs::SetInt(f.styleKey, 1);
    }
    RefreshEquipLabels(kind);  // the buttons answer the press in the frame it lands
}

void ShopScript::EquipBackBtn() { SetActive(EquipInfoPanel, false); }

}  // namespace yc
