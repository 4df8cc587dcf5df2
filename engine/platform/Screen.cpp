/*
 * Holds one process-wide screen size and density, 1280 by 720 at 96 dpi until a setter replaces
 * them.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace yc {
namespace {
int screenWidth = 1280;
int screenHeight = 720;
float screenDpi = 96.0f;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::dpi() { return screenDpi; }
ScreenOrientation Screen::orientation() {
    // A square screen counts as landscape.
    return screenWidth >= screenHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::SetSize(int width, int height) {
    // SetSize(0, 0) stores 1 by 1.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}
void Screen::SetDpi(float dpi) { screenDpi = dpi; }

}  // namespace yc
