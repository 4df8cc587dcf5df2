#pragma once
// White shapes on a clear square, painted in code, for sprites and UI images: a ring, a cross hair, an
// open hand, the faces of buttons and cards, and the icons the menus put on their buttons. Each has a
// one-pixel soft edge so it stays smooth when drawn small.
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"

namespace yc {

class ShapeBitmaps {
public:
    static constexpr int kSizePx = 64;
    static Bitmap Ring();
    // Four bars with a gap in the middle and a centre dot.
    static Bitmap Cross();
    // A raised open hand, palm out ("wait"): white, with a dark rim so it reads on sky and on grass.
    static Bitmap Hand();

    // A button's face to be drawn sliced (its corners are the outer kCornerPx on each side): a rounded
    // box with a darker rim, lighter at the top than at the bottom, so a tint colours it as a raised key.
    static constexpr int kCornerPx = 16;
    static Bitmap ButtonFace();
    // A plain rounded box, sliced like the button's face: a card or a panel.
    static Bitmap RoundedCard();
    // The keys' and pad's focus, sliced like the button's face round a grown rectangle: a white band with
    // a dark edge on both sides, clear inside, so it reads on the sky, the grass and the panels alike.
    static constexpr float kFocusFramePx = 8.0f;  // how far the frame's outer edge lies outside the widget
    static Bitmap FocusFrame();

    // Icons, white on clear, drawn in a button's text colour.
    static Bitmap TargetIcon();     // rings round a dot
    static Bitmap StopwatchIcon();  // a dial with a hand and a crown
    static Bitmap DistanceIcon();   // an arrow in flight, pointing right
    static Bitmap TwoPlayersIcon();
    static Bitmap ProfileIcon();   // a head and shoulders
    static Bitmap ShopIcon();      // a bag with a handle
    static Bitmap SettingsIcon();  // a gear wheel
    static Bitmap PauseIcon();     // two bars
    static Bitmap ViewIcon();      // an eye
    static Bitmap LockIcon();      // a padlock
    static Bitmap CoinIcon();      // a coin with a raised rim
    static Bitmap GiftIcon();      // a parcel with a ribbon and a bow

    // The bitmap as a UI sprite that carries its own pixels.
    static std::shared_ptr<Sprite> ToSprite(std::string name, const Bitmap& bitmap);
};

}  // namespace yc
