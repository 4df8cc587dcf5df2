#pragma once
// What a pixel-less sprite shows: the UI renderer's own shapes, named by Sprite::proceduralKind.
#include <cstdint>

namespace yc {

// The shaped kinds are ShapeBitmaps' pictures, made into textures once when the renderer is made.
enum class SpriteKind : std::uint32_t {
    Plain = 0,        // a white quad
    Disc = 1,         // a round dot with a soft edge
    Ring = 2,         // a circle outline
    ButtonFace = 3,   // a raised rounded key with a rim, for sliced images
    RoundedCard = 4,  // a plain rounded box, for sliced images
    TargetIcon = 5,
    StopwatchIcon = 6,
    DistanceIcon = 7,
    TwoPlayersIcon = 8,
    ProfileIcon = 9,
    ShopIcon = 10,
    SettingsIcon = 11,
    PauseIcon = 12,
    ViewIcon = 13,
    LockIcon = 14,
    CoinIcon = 15,
    GiftIcon = 16,  // the last one: kShapedSpriteKinds counts up to it
};
// How many shaped kinds there are, from Ring to the last.
inline constexpr int kShapedSpriteKinds =
    static_cast<int>(SpriteKind::GiftIcon) - static_cast<int>(SpriteKind::Ring) + 1;

}  // namespace yc
