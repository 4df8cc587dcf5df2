// While a full-screen ad is up the pointer and the keys are the ad's: its close button works, the
// game behind reads nothing, and a text field of the game takes no typing.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/platform/Application.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace yc {
namespace {

// What game code would read of the pointer in its Update.
class PointerReader : public Behaviour {
public:
    // Grows by at most one per Update, so one click that reaches the game counts as exactly 1.
    int presses = 0;
    void Update() override { presses += Input::GetMouseButtonDown(0) ? 1 : 0; }
};

class FullScreenAdInputTest : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        MobileAds::Reset();
        Application::SetHeadless(true);
        AdNetworkSettings s;
        // With no latency the two frames stepped in ShowAd are enough to load, and 30 seconds
        // keeps the ad from ending by itself, so in these short tests only the close button takes
        // it down.
        s[AdFormat::Interstitial].latencySeconds = 0.0f;
        s[AdFormat::Interstitial].lengthSeconds = 30.0f;
        MobileAds::SetSettings(s);
        BuildUI([&](Scene& scene, GameObject& canvas) {
            reader = &scene.CreateGameObject("Game").AddComponent<PointerReader>();
            // The field covers x 100 to 400 and y 100 to 140: the click at (200, 120) lands in it,
            // while (640, 360) misses it and can be noticed only by the reader.
            GameObject& go = MakeRect(canvas, "name", 100, 100, 300, 40);
            go.AddComponent<Image>();
            field = &go.AddComponent<InputField>();
            field->textComponent = &MakeRect(go, "Text", 0, 0, 300, 40).AddComponent<Text>();
            // The text lies exactly over the field; as a raycast target it could take the click
            // meant for the field below it.
            field->textComponent->raycastTarget = false;
        });
    }
    void TearDown() override {
        MobileAds::Reset();
        Application::SetHeadless(false);
        UIFixture::TearDown();
    }
    void ShowAd() {
        ad = FullScreenAd::Create(AdFormat::Interstitial, MobileAds::kTestInterstitialUnit);
        ad->LoadAd({});
        StepFrames(2);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        StepFrames(2);
        ASSERT_TRUE(MobileAds::presentedAd());
    }
    PointerReader* reader = nullptr;
    InputField* field = nullptr;
    std::shared_ptr<FullScreenAd> ad;
};

TEST_F(FullScreenAdInputTest, TheAdsCloseButtonTakesThePointerAndTheGameReadsNone) {
    ShowAd();
    Click({640, 360});
    EXPECT_EQ(reader->presses, 0) << "a press under the ad reached the game";
    EXPECT_TRUE(MobileAds::presentedAd());
    Button* close = HouseAdLayer::Existing()->closeButton().Get();
    ASSERT_NE(close, nullptr);
    // The point comes from the button's laid-out rectangle, so the test holds wherever the layer
    // places it.
    Click(close->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_FALSE(MobileAds::presentedAd()) << "the close button is pressed as before";
    // The press that closes the ad must not count for the game either, though the ad is gone once
    // the click ends.
    EXPECT_EQ(reader->presses, 0);
    // The same point as the first click, now counted, which shows that the earlier zero was due to
    // the ad and not to the place.
    Click({640, 360});
    EXPECT_EQ(reader->presses, 1) << "the game has the pointer back";
}

TEST_F(FullScreenAdInputTest, AGameTextFieldTakesNoTypingUnderAnAd) {
    // The field is focused and typed into before the ad opens, so the test covers a selection the
    // ad has to take away, not just one it prevents.
    Click({200, 120});
    ASSERT_TRUE(field->isFocused());
    Type("Rob");
    ShowAd();
    Type("in");
    EXPECT_EQ(field->text(), "Rob");
    EXPECT_FALSE(field->isFocused()) << "the ad took the selection";
}

}  // namespace
}  // namespace yc
