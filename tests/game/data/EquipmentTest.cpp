// The equipment check of every play scene: the equipped bow and arrow are the models shown, and with
// nothing equipped an error panel (arrow first) stops the player and offers the way to the shop.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/assets/models/EquipmentCatalogue.h"
#include "game/data/GameManager.h"
#include "game/shooting/Shooter.h"
#include "tests/support/MenuFixture.h"

namespace yc {
namespace {

// Writes item numbers to the UseArrow and UseBow settings, loads a scene and checks which models,
// error panel and sound cue come out of them. The settings have to be in place before the load,
// since the scene is judged by what it shows afterwards. Panels are looked up by path, models by
// numbered name under a parent, and cues through the audio engine's play log, which is switched on
// for each test here and off again afterwards. The last test goes through the shop and back
// instead.
class EquipmentTest : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        AudioEngine::Get().SetPlayLogEnabled(true);
    }
    void TearDown() override {
        AudioEngine::Get().SetPlayLogEnabled(false);
        MenuFixture::TearDown();
    }
    int ErrorCues() const {
        int n = 0;
        for (const PlayLogEntry& e : AudioEngine::Get().PlayLog()) n += e.clipName == "error_sound" ? 1 : 0;
        return n;
    }
    // The numbers of the models shown under a parent, in order.
    static std::vector<int> ShownModels(const Transform& parent, const char* prefix) {
        std::vector<int> shown;
        // The larger of the two counts lets one loop serve bows and arrows; a number without a
        // model finds null and is skipped.
        const int count = std::max(EquipmentCatalogue::kBowCount, EquipmentCatalogue::kArrowCount);
        for (int item = 1; item <= count; ++item) {
            const Transform* model = parent.Find(prefix + std::to_string(item));
            // Being active in the hierarchy also needs active parents, so a model under a hidden
            // parent does not count as shown.
            if (model && model->gameObject().activeInHierarchy()) shown.push_back(item);
        }
        return shown;
    }
};

TEST_F(EquipmentTest, TheEquippedModelsOrTheErrorPanelArrowFirst) {
    // With {0, 0} both are missing, yet just the arrow panel is expected. {9, 7} shows neither
    // panel nor model: a number other than 0 keeps the panel away even when no model carries it.
    struct Case {
        int arrow, bow;
        const char* panel;  // null: none
        std::vector<int> bowShown, arrowShown;
    } cases[] = {
        {0, 2, "Arrow_Error_Panel", {}, {}}, {0, 0, "Arrow_Error_Panel", {}, {}}, {3, 0, "Bow_Error_Panel", {}, {3}},
        {3, 5, nullptr, {5}, {3}},           {1, 1, nullptr, {1}, {1}},           {9, 7, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arrow " << c.arrow << ", bow " << c.bow);
        PlayerPrefs::SetInt("UseArrow", c.arrow);
        PlayerPrefs::SetInt("UseBow", c.bow);
        // Cleared before the load, or the cue of the previous case would be counted again.
        AudioEngine::Get().ClearPlayLog();
        LoadPlayScene();
        StepFrames(1);
        // Both panels are looked up in each case, so a wrong extra panel fails too. A null c.panel
        // stops at the && and is never made into a string.
        for (const char* panel : {"Arrow_Error_Panel", "Bow_Error_Panel"})
            EXPECT_EQ(At(std::string("EquipmentCanvas/") + panel) != nullptr, c.panel && std::string(c.panel) == panel)
                << panel;
        EXPECT_EQ(ErrorCues(), c.panel ? 1 : 0);
        EXPECT_EQ(ShownModels(GameObject::Find("Bow")->transform().Find("Grip")->transform(), "BowModel"), c.bowShown);
        // The plain numbered names belong under the grip alone; limb models have a suffix, as in
        // BowModel4Top.
        EXPECT_EQ(ShownModels(GameObject::Find("Bow")->transform().Find("LimbTop")->transform(), "BowModel"),
                  std::vector<int>{});
        // The arrow's models hang on the arrow itself, so one is spawned before they can be
        // checked.
        Shooter::shooterr->SpawnArrow(layout.bowPosition, 1.0f);
        EXPECT_EQ(ShownModels(*Shooter::shooterr->currentArrow->transform().Find("Body"), "ArrowModel"), c.arrowShown);
    }
}

TEST_F(EquipmentTest, TheBowsLimbsComeWithItsRiser) {
    PlayerPrefs::SetInt("UseBow", 4);
    LoadPlayScene();
    const Transform& bow = GameObject::Find("Bow")->transform();
    for (const char* limb : {"LimbTop/BowModel4Top", "LimbBottom/BowModel4Bottom"}) {
        SCOPED_TRACE(limb);
        EXPECT_TRUE(bow.Find(limb)->gameObject().activeInHierarchy());
    }
    // The limb of another bow is still found, but inactive: models are switched, not removed.
    EXPECT_FALSE(bow.Find("LimbTop/BowModel1Top")->gameObject().activeInHierarchy());
}

TEST_F(EquipmentTest, TheErrorPanelsShopButtonOpensTheShopAndClosingItReturnsToTheLevel) {
    PlayerPrefs::SetInt("UseArrow", 0);
    GameManager::Instance().Game_Mode = 1;
    Open(4);
    Click("EquipmentCanvas/Arrow_Error_Panel/Shop");
    ASSERT_TRUE(RunUntilScene(1, 3));
    StepFrames(1);
    EXPECT_NE(At("Canvas/Panel_Shop"), nullptr);
    Click("Canvas/Panel_Shop/ShopItems/ArrowCard1/UseArrow1");
    Click("Canvas/Panel_Shop/EquipInfoPanel/OK");
    Click("Canvas/Panel_Shop/ShopBar/Close");
    // Closing the shop does not leave at once: after 1.9 seconds scene 1 is still the active one,
    // and just then does the wait for scene 4 begin.
    StepGameSeconds(1.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    ASSERT_TRUE(RunUntilScene(4, 20));
    StepFrames(1);
    EXPECT_EQ(At("EquipmentCanvas/Arrow_Error_Panel"), nullptr);
    EXPECT_EQ(At("EquipmentCanvas/Bow_Error_Panel"), nullptr);
}

}  // namespace
}  // namespace yc
