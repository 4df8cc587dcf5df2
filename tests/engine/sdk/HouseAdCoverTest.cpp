// The full-screen house ad reads on a small screen: each creative's line fits its box at a size a player
// can read, on the smallest window the game supports as on the reference one.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextStyle.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/DrawnText.h"
#include "tests/support/EngineFixture.h"

namespace yc {
namespace {

class HouseAdCoverTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MobileAds::Reset();
        Application::SetHeadless(true);
        AdNetworkSettings s;
        s[AdFormat::Interstitial].latencySeconds = 0.0f;
        s[AdFormat::Interstitial].lengthSeconds = 30.0f;
        MobileAds::SetSettings(s);
        BuildScene([](Scene&) {});
    }
    void TearDown() override {
        MobileAds::Reset();
        Application::SetHeadless(false);
        EngineFixture::TearDown();
    }
    // The cover's title, once an interstitial is up.
    Text* ShowAd() {
        ad = FullScreenAd::Create(AdFormat::Interstitial, MobileAds::kTestInterstitialUnit);
        ad->LoadAd({});
        StepFrames(2);
        ad->Show();
        StepFrames(2);
        GameObject* title = GameObject::Find("Title");
        return title ? title->GetComponent<Text>() : nullptr;
    }
    std::shared_ptr<FullScreenAd> ad;
};

TEST_F(HouseAdCoverTest, EveryCreativeLineFitsItsBoxAtAReadableSize) {
    FontLibrary fonts;
    for (const auto& [width, height] : {std::pair{1280, 720}, {800, 600}, {640, 360}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        Text* title = ShowAd();
        ASSERT_NE(title, nullptr);
        StepFrames(1);  // laid out at this size
        const Rect box = title->rectTransform().GetScreenRect();
        // The size the renderer may draw it at when it must shrink it most (the pixel canvas is 1:1).
        TextStyle style;
        style.font = title->fontStyle;
        style.wrap = title->horizontalOverflow == HorizontalWrapMode::Wrap;
        style.sizePx = title->bestFit ? title->resizeTextMinSize : title->fontSize;
        EXPECT_GE(style.sizePx, test::kSmallestGlyphPx);
        for (int creative = 0; creative < HouseAdLayer::kCreativeCount; ++creative) {
            const char* line = HouseAdLayer::CreativeLine(creative);
            const Vector2 size =
                fonts.MeasureText(line, style, style.wrap ? box.width : std::numeric_limits<float>::infinity());
            EXPECT_LE(size.x, box.width + 1) << "\"" << line << "\" is too wide";
            EXPECT_LE(size.y, box.height + 1) << "\"" << line << "\" is cut off";
        }
        HouseAdLayer::Existing()->ClickClose();
        StepFrames(2);
    }
}

}  // namespace
}  // namespace yc
