#pragma once
// The shop panel of the menu: five bows and five arrows to buy with coins, look at (a details
// panel with a lit, turning 3D model) and equip. Item 1 of each kind is owned from the start; items 2 to
// 5 are bought. Ownership, the equipped items and the balance live in the settings store and are
// committed the moment they change: a purchase writes the new balance and the item in one batch, so a
// kill right after it keeps both or neither.
//
// Every operation is bound to a button of the shop; nothing else calls them.
#include <array>
#include <span>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/assets/models/EquipmentCatalogue.h"

namespace yc {

class Button;
class GameObject;
class Text;

class ShopScript : public Behaviour {
public:
    enum class Kind { Bow, Arrow };
    // Each kind lays out its own count of cards.
    static constexpr int kBowCount = EquipmentCatalogue::kBowCount;
    static constexpr int kArrowCount = EquipmentCatalogue::kArrowCount;
    static constexpr int CountOf(Kind kind) { return kind == Kind::Bow ? kBowCount : kArrowCount; }
    static constexpr bool Valid(Kind kind, int item) { return item >= 1 && item <= CountOf(kind); }
    // Coins for an item, from its catalogue row; item 1 is owned from the start and costs nothing.
    static constexpr int PriceOf(Kind kind, int item) {
        return kind == Kind::Bow ? EquipmentCatalogue::Bow(item).price : EquipmentCatalogue::Arrow(item).price;
    }
    // How long the low-coins notice stays up, in seconds of game time.
    static constexpr float kLowCoinsSeconds = 1.0f;

    Ref<Text> TotalCoinstext;
    Ref<GameObject> Insufficient_Coins_Dia;
    Ref<GameObject> EquipInfoPanel;
    Ref<Text> EquipedItemtext;
    Ref<GameObject> PanelBowspecs, PanelArrowspecs;
    Ref<Text> BowSpecsText, ArrowSpecsText;
    Ref<GameObject> Bow1Specs, Bow2Specs, Bow3Specs, Bow4Specs, Bow5Specs;
    Ref<GameObject> Arrow1Specs, Arrow2Specs, Arrow3Specs, Arrow4Specs, Arrow5Specs;
    // The 3D preview models, and the light they are shown under.
    Ref<GameObject> GO_Bow1, GO_Bow2, GO_Bow3, GO_Bow4, GO_Bow5;
    Ref<GameObject> GO_Arrow1, GO_Arrow2, GO_Arrow3, GO_Arrow4, GO_Arrow5;
    Ref<GameObject> Directional_Light;
    Ref<GameObject> BuyBow2, BuyBow3, BuyBow4, BuyBow5;
    Ref<GameObject> BuyArrow2, BuyArrow3, BuyArrow4, BuyArrow5;
    // Equip buttons, each with a child label named "Text" (held in the card's parts). Items 2 to 5 start
    // hidden; item 1 carries an attention animation (a TweenAnimation) until it has been equipped once.
    Ref<GameObject> UseBow1, UseBow2, UseBow3, UseBow4, UseBow5;
    Ref<GameObject> UseArrow1, UseArrow2, UseArrow3, UseArrow4, UseArrow5;
    Ref<Button> Bow1, Bow2, Bow3, Bow4, Bow5;
    Ref<Button> Arrow1, Arrow2, Arrow3, Arrow4, Arrow5;

    void Purchase_Bow2() { Purchase(Kind::Bow, 2); }
    void Purchase_Bow3() { Purchase(Kind::Bow, 3); }
    void Purchase_Bow4() { Purchase(Kind::Bow, 4); }
    void Purchase_Bow5() { Purchase(Kind::Bow, 5); }
    void Purchase_Arrow2() { Purchase(Kind::Arrow, 2); }
    void Purchase_Arrow3() { Purchase(Kind::Arrow, 3); }
    void Purchase_Arrow4() { Purchase(Kind::Arrow, 4); }
    void Purchase_Arrow5() { Purchase(Kind::Arrow, 5); }

    void Bow1SpecsBtn() { ShowSpecs(Kind::Bow, 1); }
    void Bow2SpecsBtn() { ShowSpecs(Kind::Bow, 2); }
    void Bow3SpecsBtn() { ShowSpecs(Kind::Bow, 3); }
    void Bow4SpecsBtn() { ShowSpecs(Kind::Bow, 4); }
    void Bow5SpecsBtn() { ShowSpecs(Kind::Bow, 5); }
    void Arrow1SpecsBtn() { ShowSpecs(Kind::Arrow, 1); }
    void Arrow2SpecsBtn() { ShowSpecs(Kind::Arrow, 2); }
    void Arrow3SpecsBtn() { ShowSpecs(Kind::Arrow, 3); }
    void Arrow4SpecsBtn() { ShowSpecs(Kind::Arrow, 4); }
    void Arrow5SpecsBtn() { ShowSpecs(Kind::Arrow, 5); }
    void BackBtnBowSpecs() { HideSpecs(Kind::Bow); }
    void BackBtnArrowSpecs() { HideSpecs(Kind::Arrow); }

    void UseBow1Btn() { Equip(Kind::Bow, 1); }
    void UseBow2Btn() { Equip(Kind::Bow, 2); }
    void UseBow3Btn() { Equip(Kind::Bow, 3); }
    void UseBow4Btn() { Equip(Kind::Bow, 4); }
    void UseBow5Btn() { Equip(Kind::Bow, 5); }
    void UseArrow1Btn() { Equip(Kind::Arrow, 1); }
    void UseArrow2Btn() { Equip(Kind::Arrow, 2); }
    void UseArrow3Btn() { Equip(Kind::Arrow, 3); }
    void UseArrow4Btn() { Equip(Kind::Arrow, 4); }
    void UseArrow5Btn() { Equip(Kind::Arrow, 5); }
    void EquipBackBtn();

    // The shared steps behind the named operations; item is 1 up (2 up for a purchase).
    void Purchase(Kind kind, int item);
    void ShowSpecs(Kind kind, int item);
    void HideSpecs(Kind kind);
    void Equip(Kind kind, int item);

    // The fields and keys of one kind of item, for the code that walks them (this and the shop's
    // builder). Index i of each list is item i + 1, except where a list is by item number.
    using ObjectField = Ref<GameObject> ShopScript::*;
    struct KindFields {
        const char* title;  // "Bow" or "Arrow", as the texts name it
        std::string_view useKey, styleKey;
        std::span<const std::string_view> ownedKeys;  // by item number; items 0 and 1 have none
        Ref<GameObject> ShopScript::*specsPanel;
        Ref<Text> ShopScript::*specsTitle;
        std::span<const ObjectField> specs, models, use;
        std::span<const ObjectField> buy;  // by item number; 0 and 1 have none
        std::span<Ref<Button> ShopScript::*const> items;
    };
    static const KindFields& FieldsOf(Kind kind);

    // What a card shows of its item's state, handed over by the shop's builder: the equip button and its
    // label, and the line under the picture (the price, then "Owned" or "Equipped").
    struct CardParts {
        Ref<Button> use;
        Ref<Text> useLabel;
        Ref<Text> status;
    };
    std::span<CardParts> CardsOf(Kind kind) {
        return kind == Kind::Bow ? std::span<CardParts>(bowCards_) : std::span<CardParts>(arrowCards_);
    }

    void Start() override;
    void Update() override;

private:
    Coroutine LowCois();
    void RefreshCards(Kind kind);

    std::array<CardParts, kBowCount> bowCards_;
    std::array<CardParts, kArrowCount> arrowCards_;
};

}  // namespace yc
