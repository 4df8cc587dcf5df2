#pragma once
// The size of the window (or of the headless screen) in pixels.

namespace yc {

enum class ScreenOrientation { LandscapeLeft, Portrait };

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace yc
