// The shop: what a fresh install shows, buying with enough and too few coins, equipping and its labels,
// the details panels with their turning models, and purchases surviving a restart.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/assets/models/EquipmentCatalogue.h"
#include "game/data/ShopScript.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

// Opens the shop from the main menu, clicks its buttons by path and checks the labels on screen
// against the values in PlayerPrefs. The store is the state that links the steps: coins, bought
// items and equipped numbers are written before OpenShop, and calling it again loads the menu
// scene anew, so that the shop has to rebuild itself from the store. The small helpers build the
// paths, which follow one naming scheme for both kinds, such as BowCard3 with BuyBow3 and UseBow3
// inside.
class ShopScriptTest : public test::MenuFixture {
protected:
    void OpenShop() {
        Open(1);
        Click("Canvas/MainMenu/Shop_Btn");
    }
    static std::string Card(const char* kind, int item) {
        // Ends in a slash, so a caller appends just the child's name: Card("Bow", 2) + "Price".
        return std::string("Canvas/Panel_Shop/ShopItems/") + kind + "Card" + std::to_string(item) + "/";
    }
    static std::string EquipLabel(const char* kind, int item) {
        GameObject* use = At(Card(kind, item) + "Use" + kind + std::to_string(item) + "/Text");
        // A missing button gives a text of its own, so a test can expect it to be hidden without a
        // null check.
        return use ? use->GetComponent<Text>()->text : "(hidden)";
    }
    static bool Shown(const std::string& path) { return At(path) != nullptr; }
    static ShopScript::Kind KindOf(const char* kind) {
        // Anything but "Bow" counts as an arrow.
        return std::string(kind) == "Bow" ? ShopScript::Kind::Bow : ShopScript::Kind::Arrow;
    }
    static std::string Status(const char* kind, int item) {
        // Not checked for null: the card has to be on screen, which it is not while a details
        // panel is open.
        return At(Card(kind, item) + "Price")->GetComponent<Text>()->text;
    }
    static bool Pulsing(const char* kind) {
        // Looks at item 1's equip button alone; the pulse is the enabled state of its tween.
        return At(Card(kind, 1) + "Use" + kind + "1")->GetComponent<TweenAnimation>()->enabled();
    }
};

TEST_F(ShopScriptTest, AFreshInstallOwnsItemOneOfEachKindAndHasNothingEquipped) {
    PlayerPrefs::DeleteAll();
    OpenShop();
    for (const char* kind : {"Bow", "Arrow"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(EquipLabel(kind, 1), "Equip");
        EXPECT_TRUE(Pulsing(kind));
        EXPECT_FALSE(Shown(Card(kind, 1) + "Buy" + kind + "1"));
        // Starts at 2 because item 1 is owned from the start and is checked above.
        for (int item = 2; item <= ShopScript::CountOf(KindOf(kind)); ++item) {
            EXPECT_TRUE(Shown(Card(kind, item) + "Buy" + kind + std::to_string(item)));
            EXPECT_EQ(EquipLabel(kind, item), "(hidden)");
        }
    }
}

TEST_F(ShopScriptTest, BuyingNeedsThePriceAndSpendsExactlyIt) {
    // Each price is met exactly or missed by one coin, except for arrow 4, which leaves 15000 of
    // 25000 and so shows that the price is subtracted and the balance not just emptied.
    struct Case {
        const char* kind;
        int item, coins;
        bool bought;
        int left;
    } cases[] = {
        {"Bow", 2, 4999, false, 4999},   {"Bow", 2, 5000, true, 0},        {"Bow", 5, 12000, true, 0},
        {"Arrow", 3, 7999, false, 7999}, {"Arrow", 4, 25000, true, 15000}, {"Bow", 3, 8000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.item << " with " << c.coins);
        // Cases share the store, so a purchase or leftover coins from the previous case must go
        // before the next one.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TotalCoins", c.coins);
        OpenShop();
        const std::string n = std::to_string(c.item), key = std::string(c.kind) + n;
        Click(Card(c.kind, c.item) + "Buy" + key);
        StepFrames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), c.left);
        // The same string names the stored flag and the picture button on the card, for example
        // "Bow2". A flag never written reads as 0.
        EXPECT_EQ(PlayerPrefs::GetInt(key), c.bought ? 1 : 0);
        EXPECT_EQ(Shown(Card(c.kind, c.item) + "Buy" + key), !c.bought);
        EXPECT_EQ(EquipLabel(c.kind, c.item), c.bought ? "Equip" : "(hidden)");
        // The notice and the purchase exclude each other: one click gives one or the other.
        EXPECT_EQ(Shown("Canvas/Panel_Shop/Insufficient_Coins_Dia"), !c.bought);
        if (std::string(c.kind) == "Bow") {
            // A bow's picture button can be pressed just when the bow is owned.
            EXPECT_EQ(At(Card(c.kind, c.item) + key)->GetComponent<Button>()->interactable, c.bought);
        }
    }
}

TEST_F(ShopScriptTest, ABoughtItemShowsEquipAndNoBuyOnEveryLaterVisit) {
    for (const char* kind : {"Bow", "Arrow"}) {
        for (int item = 2; item <= ShopScript::CountOf(KindOf(kind)); ++item) {
            const std::string n = std::to_string(item), key = std::string(kind) + n;
            SCOPED_TRACE(key);
            PlayerPrefs::DeleteAll();
            // Exactly the price of this item, taken from the shop's own table so that a price
            // change does not break the test.
            PlayerPrefs::SetInt("TotalCoins", ShopScript::PriceOf(KindOf(kind), item));
            OpenShop();
            Click(Card(kind, item) + "Buy" + key);
            // Stops here if the purchase failed; the checks of the second visit would say nothing
            // about it.
            ASSERT_EQ(PlayerPrefs::GetInt(key), 1);
            OpenShop();  // a later visit: the shop is built again from the store
            EXPECT_FALSE(Shown(Card(kind, item) + "Buy" + key));
            EXPECT_EQ(EquipLabel(kind, item), "Equip");
        }
    }
}

TEST_F(ShopScriptTest, TheLowCoinsNoticeStaysOneSecond) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    OpenShop();
    Click(Card("Arrow", 5) + "BuyArrow5");
    EXPECT_TRUE(Shown("Canvas/Panel_Shop/Insufficient_Coins_Dia"));
    StepGameSeconds(0.9f);
    EXPECT_TRUE(Shown("Canvas/Panel_Shop/Insufficient_Coins_Dia"));
    // 0.9 and 0.15 make 1.05 seconds, so the two checks enclose the one-second mark from both
    // sides.
    StepGameSeconds(0.15f);
    EXPECT_FALSE(Shown("Canvas/Panel_Shop/Insufficient_Coins_Dia"));
    // A refused purchase leaves the balance shown as it was.
    EXPECT_EQ(At("Canvas/Panel_Shop/ShopBar/TotalCoinstext")->GetComponent<Text>()->text, "100");
}

TEST_F(ShopScriptTest, EquippingConfirmsAndTheButtonsAnswerAtOnce) {
    PlayerPrefs::DeleteAll();
    // Marks arrow 3 as owned directly in the store, so the test needs no coins and no purchase.
    PlayerPrefs::SetInt("Arrow3", 1);
    OpenShop();
    Click(Card("Arrow", 3) + "UseArrow3");
    EXPECT_EQ(PlayerPrefs::GetInt("UseArrow"), 3);
    ASSERT_TRUE(Shown("Canvas/Panel_Shop/EquipInfoPanel"));
    EXPECT_EQ(At("Canvas/Panel_Shop/EquipInfoPanel/EquipedItemtext")->GetComponent<Text>()->text,
              "You Equipped Arrow 3");
    // The button answers in the frame of the press, before the confirmation is read.
    EXPECT_EQ(EquipLabel("Arrow", 3), "Equipped");
    // Arrow 1 is owned too but not in use, so just one of the two labels may change.
    EXPECT_EQ(EquipLabel("Arrow", 1), "Equip");
    const auto look = [](const char* kind, int item) {
        return At(Card(kind, item) + "Use" + kind + std::to_string(item))->GetComponent<Button>()->colors.normalColor;
    };
    EXPECT_NE(look("Arrow", 3), look("Arrow", 1)) << "the equipped item's button looks its own";
    StepFrames(1);
    EXPECT_EQ(EquipLabel("Arrow", 3), "Equipped");
    // The confirmation is dismissed before the test goes on to the bow card.
    Click("Canvas/Panel_Shop/EquipInfoPanel/OK");
    EXPECT_FALSE(Shown("Canvas/Panel_Shop/EquipInfoPanel"));

    Click(Card("Bow", 1) + "UseBow1");
    EXPECT_EQ(PlayerPrefs::GetInt("UseBow"), 1);
    // Equipping a bow writes two settings, and both have to carry the item's number.
    EXPECT_EQ(PlayerPrefs::GetInt("UseBowStyle"), 1);
    EXPECT_EQ(At("Canvas/Panel_Shop/EquipInfoPanel/EquipedItemtext")->GetComponent<Text>()->text, "You Equipped Bow 1");
    // The pulse stops for a kind once its item 1 is equipped. Equipping arrow 3 above did not stop
    // it for the arrows.
    EXPECT_FALSE(Pulsing("Bow"));
    EXPECT_TRUE(Pulsing("Arrow")) << "arrow 1 has not been equipped yet";
    OpenShop();  // a later visit
    EXPECT_FALSE(Pulsing("Bow"));
    EXPECT_EQ(EquipLabel("Bow", 1), "Equipped");
    EXPECT_TRUE(Shown(Card("Arrow", 3) + "UseArrow3")) << "a bought item keeps its equip button";
}

TEST_F(ShopScriptTest, APurchaseIsKeptAcrossARestartOfTheStore) {
    PlayerPrefs::SetInt("TotalCoins", 9000);
    OpenShop();
    Click(Card("Bow", 3) + "BuyBow3");
    // No save is called first, so the purchase must have reached the file by itself.
    PlayerPrefs::Close();  // as a kill would leave it: reopen from the file
    ASSERT_TRUE(test::Succeeded(PlayerPrefs::Open(data->path() / "settings.db")));
    // Bow 3 costs 8000, which leaves 1000 of the 9000.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("Bow3"), 1);
}

TEST_F(ShopScriptTest, ADetailsPanelShowsItsModelUnderThePreviewLight) {
    OpenShop();
    // The specs button works for an item that has not been bought.
    Click(Card("Bow", 4) + "Specs");
    ASSERT_TRUE(Shown("Canvas/Panel_Shop/PanelBowspecs"));
    EXPECT_EQ(At("Canvas/Panel_Shop/PanelBowspecs/Card/BowSpecsText")->GetComponent<Text>()->text, "Bow Specs : 4");
    EXPECT_TRUE(Shown("Canvas/Panel_Shop/PanelBowspecs/Card/Bow4Specs"));
    EXPECT_FALSE(Shown("Canvas/Panel_Shop/ShopItems")) << "the cards make room for the model";
    GameObject* model = GameObject::Find("GO_Bow4");
    ASSERT_NE(model, nullptr);
    // The preview brings its own light, which becomes the active sky environment while the panel
    // is open and gives way again after Back.
    EXPECT_EQ(SkyEnvironment::Active()->gameObject().name(), "Directional_Light");
    // Kept as a value, so it stays at the old rotation while the model turns on.
    const Quaternion before = model->transform().rotation();
    StepFrames(10);
    EXPECT_NE(model->transform().rotation(), before) << "the model turns";
    Click("Canvas/Panel_Shop/PanelBowspecs/Card/Back");
    EXPECT_FALSE(Shown("Canvas/Panel_Shop/PanelBowspecs"));
    // Back has to undo everything the panel changed: model, light and hidden cards.
    EXPECT_EQ(GameObject::Find("GO_Bow4"), nullptr);
    EXPECT_NE(SkyEnvironment::Active()->gameObject().name(), "Directional_Light");
    EXPECT_TRUE(Shown("Canvas/Panel_Shop/ShopItems"));

    Click(Card("Arrow", 2) + "Arrow2");
    EXPECT_FALSE(Shown("Canvas/Panel_Shop/PanelArrowspecs")) << "an unbought arrow's item button is not pressable";
    Click(Card("Arrow", 2) + "Specs");
    EXPECT_EQ(At("Canvas/Panel_Shop/PanelArrowspecs/Card/ArrowSpecsText")->GetComponent<Text>()->text,
              "Arrow Specs : 2");
    EXPECT_NE(GameObject::Find("GO_Arrow2"), nullptr);
}

// Each card and details panel tells its own item's row, not a neighbour's.
TEST_F(ShopScriptTest, EveryItemShowsTheNameAndDetailsOfItsRow) {
    // An empty store leaves nothing equipped, so item 1 reads "Owned" and not "Equipped" below.
    PlayerPrefs::DeleteAll();
    OpenShop();
    for (const char* kind : {"Bow", "Arrow"}) {
        for (int item = 1; item <= ShopScript::CountOf(KindOf(kind)); ++item) {
            const std::string n = std::to_string(item);
            SCOPED_TRACE(testing::Message() << kind << item);
            const bool bow = KindOf(kind) == ShopScript::Kind::Bow;
            const char* name = bow ? EquipmentCatalogue::Bow(item).name : EquipmentCatalogue::Arrow(item).name;
            const char* specs = bow ? EquipmentCatalogue::Bow(item).specs : EquipmentCatalogue::Arrow(item).specs;
            const int cost = ShopScript::PriceOf(KindOf(kind), item);
            // Item 1 has a row and a price like the others, but being owned it never shows the
            // price.
            EXPECT_EQ(Status(kind, item), item == 1 ? "Owned" : std::to_string(cost) + " coins");
            EXPECT_EQ(At(Card(kind, item) + kind + n + "/Text")->GetComponent<Text>()->text, name);
            Click(Card(kind, item) + "Specs");
            const std::string panel = std::string("Canvas/Panel_Shop/Panel") + kind + "specs/";
            EXPECT_EQ(At(panel + "Card/" + kind + n + "Specs")->GetComponent<Text>()->text,
                      std::string(name) + "\n" + specs);
            // The cards are hidden while the panel is open, so the next round could not find its
            // card without going back.
            Click(panel + "Card/Back");
        }
    }
}

// The line under a card's picture: the price until bought, then "Owned", and "Equipped" for the one in use.
TEST_F(ShopScriptTest, ABoughtItemSaysOwnedAndTheOneInUseSaysEquipped) {
    PlayerPrefs::DeleteAll();
    // Exactly the price of arrow 2, the one purchase made here.
    PlayerPrefs::SetInt("TotalCoins", 5000);
    PlayerPrefs::SetInt("UseArrow", 1);
    OpenShop();
    StepFrames(1);
    EXPECT_EQ(Status("Arrow", 1), "Equipped");
    EXPECT_EQ(Status("Bow", 1), "Owned") << "owned from the start, nothing equipped";
    EXPECT_EQ(Status("Arrow", 2), "5000 coins");
    Click(Card("Arrow", 2) + "BuyArrow2");
    EXPECT_EQ(Status("Arrow", 2), "Owned") << "in the frame of the purchase";
    Click(Card("Arrow", 2) + "UseArrow2");
    EXPECT_EQ(Status("Arrow", 2), "Equipped");
    // Just one arrow can be in use: equipping arrow 2 puts arrow 1 back to "Owned".
    EXPECT_EQ(Status("Arrow", 1), "Owned");
    EXPECT_EQ(Status("Arrow", 3), "8000 coins");
    OpenShop();  // a later visit reads it all from the store
    StepFrames(1);
    EXPECT_EQ(Status("Arrow", 2), "Equipped");
    EXPECT_EQ(Status("Arrow", 1), "Owned");
}

}  // namespace
}  // namespace yc
