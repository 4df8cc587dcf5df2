#pragma once
// Draws what the ad network stand-in serves, as engine UI on a canvas of its own that survives
// scene loads and lies above every game canvas: banner strips at their positions, the
// full-screen cover with its count-down and close button, and the ad inspector. Because it is
// plain UI it draws in the window and exists headless, where tests read it.
//
// Main thread only. Made on first use; a world reset takes it down with the scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdTypes.h"

namespace yc {

class BannerView;
class Button;
class Canvas;
class FullScreenAd;
class GameObject;
class Image;
class Text;

class HouseAdLayer final : public Behaviour {
public:
    static HouseAdLayer& Get();
    static HouseAdLayer* Existing();

    static constexpr int kSortingOrder = 30000;
    static constexpr int kCreativeCount = 5;
    // The house ad of a creative: the game's own match types and shop.
    static const char* CreativeLine(int creative);
    // What a full-screen ad of any network does to the app while it is up (see the .cpp).
    static void SendAppToBackground(bool background);

    void AddBanner(std::shared_ptr<BannerView> view);
    // Banner strips on screen now (loaded and not hidden).
    int visibleBannerCount() const;
    // The pixel rectangle (origin top left) a banner of this size takes at this position.
    static Rect BannerRect(float widthPx, float heightPx, AdPosition position);

    bool CanPresent() const { return !presented_; }
    void Present(std::shared_ptr<FullScreenAd> ad);
    const std::shared_ptr<FullScreenAd>& presented() const { return presented_; }
    float secondsLeft() const { return secondsLeft_; }
    bool ClickClose();
    void CloseCover();
    Ref<Button> closeButton() const { return closeButton_; }

    void OpenInspector(std::function<void(const AdError*)> closed);
    void CloseInspector();
    bool inspectorOpen() const { return inspectorOpen_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct BannerEntry {
        std::weak_ptr<BannerView> view;
        Ref<GameObject> strip;
        Ref<Image> picture;
        Ref<Text> line;
        std::uint32_t seenVersion = ~0u;
    };
    void MakeBannerStrip(BannerEntry& entry);
    void SyncBanner(BannerEntry& entry, const BannerView& view);
    void SyncBanners(bool screenChanged);
    void MakeCover();
    void EndPresentation(bool watchedToEnd);
    void UpdateCover();
    void MakeInspector();
    void RefreshCanvas();

    Ref<Canvas> bannerCanvas_;
    Ref<Canvas> coverCanvas_;
    Ref<GameObject> parking_;
    std::vector<BannerEntry> banners_;
    int screenW_ = 0, screenH_ = 0;

    std::shared_ptr<FullScreenAd> presented_;
    float secondsLeft_ = 0;
    int shownSecond_ = -1;
    Ref<GameObject> cover_;
    Ref<Image> coverPicture_;
    Ref<Text> coverTitle_;
    Ref<Text> coverCount_;
    Ref<Button> closeButton_;

    bool inspectorOpen_ = false;
    float inspectorRefresh_ = 0;
    std::function<void(const AdError*)> inspectorClosed_;
    Ref<GameObject> inspector_;
    Ref<Text> inspectorText_;
};

}  // namespace yc
