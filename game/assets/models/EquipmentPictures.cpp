#include "game/assets/models/EquipmentPictures.h"

#include <array>
#include <string>

#include "engine/render/MeshPictures.h"
#include "game/assets/MeshKit.h"
#include "game/assets/models/EquipmentCatalogue.h"
#include "game/assets/models/EquipmentModels.h"

namespace yc {

namespace {

using Catalogue = EquipmentCatalogue;

// Studio light from over the viewer's left shoulder, bright enough for dark carbon to read.
PictureShot Shot(const Matrix4& model) {
    PictureShot shot;
    shot.model = model;
    shot.background = EquipmentPictures::kBackground;
    // The card's picture is 192 × 86 canvas units: sharp up to one and a half pixels a unit.
    shot.widthPx = 288;
    shot.heightPx = 129;
    shot.light.sunDirection = {0.45f, -0.55f, 0.7f};
    shot.light.sunIntensity = 1.2f;
    shot.light.ambient = {0.5f, 0.52f, 0.56f, 1};
    return shot;
}

template <std::size_t N, class Make>
std::shared_ptr<Sprite> Cached(std::array<std::shared_ptr<Sprite>, N>& cache, int item, Make make) {
    std::shared_ptr<Sprite>& slot = cache[static_cast<std::size_t>(item - 1)];
    if (!slot) slot = make();
    return slot;
}

}  // namespace

std::shared_ptr<Sprite> EquipmentPictures::Bow(int item) {
    static std::array<std::shared_ptr<Sprite>, Catalogue::kBowCount> cache;
    if (!Catalogue::ValidBow(item)) item = 1;
    return Cached(cache, item, [item] {
        // Lying across the picture, string up, a little turned so the fittings that stand out of the
        // bow's plane show.
        return MeshPictures::Request("Bow" + std::to_string(item), EquipmentModels::BowPreview(item),
                                     Shot(MeshKit::Pose({0, 0, 0}, {-20, -25, -80})));
    });
}

std::shared_ptr<Sprite> EquipmentPictures::Arrow(int item) {
    static std::array<std::shared_ptr<Sprite>, Catalogue::kArrowCount> cache;
    if (!Catalogue::ValidArrow(item)) item = 1;
    return Cached(cache, item, [item] {
        // Across the picture, point up to the right, rolled so the vanes spread.
        return MeshPictures::Request("Arrow" + std::to_string(item), EquipmentModels::Arrow(item),
                                     Shot(MeshKit::Pose({0, 0, 0}, {-20, 90, 0})));
    });
}

}  // namespace yc
