// Pictures of meshes drawn off screen in a real window's GL context (run under Xvfb): a picture shows
// its mesh upright, whole and in its colours, over its background, and the window's own frame is
// untouched by it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/player/Window.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshPictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"
#include "tests/e2e/KeepGlDriverMapped.h"

namespace yc::test {
namespace {

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Gl() {
        WindowSettings settings;
        settings.width = 320;
        settings.height = 200;
        settings.vsync = false;
        auto opened = Window::Open(settings);
        auto created = opened ? Renderer::Create() : Fail(opened.Error());
        if (created) {
            window = std::move(*opened);
            renderer = std::move(*created);
        } else {
            ADD_FAILURE() << "no GL: " << created.Error();
        }
        e2e::KeepGlDriverMapped();
    }
};

bool Red(Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }
bool Blue(Color c) { return c.b > 0.5f && c.r < 0.2f && c.g < 0.2f; }

// The colour of a sprite's pixel, (x, y) from its top left.
Color At(const Sprite& s, int x, int y) {
    const int w = static_cast<int>(s.pixelSize.x), h = static_cast<int>(s.pixelSize.y);
    return s.pixels[static_cast<std::size_t>((h - 1 - y) * w + x)];
}

// How many pixels of a sprite's region, from its top left, match.
template <class Want>
int Count(const Sprite& s, int x0, int y0, int x1, int y1, Want want) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += want(At(s, x, y));
    return n;
}

TEST(MeshPictures, APictureShowsItsMeshUprightAndWholeOverItsBackground) {
    Gl gl;
    ASSERT_TRUE(gl.renderer);
    // A red block standing on a blue slab, far from the origin: the picture frames it wherever it is.
    MeshBuilder b;
    b.Add(MeshBuilder::Box({1, 2, 1}), glm::translate(Matrix4(1.0f), {10, 11, 5}), {1, 0, 0, 1});
    b.Add(MeshBuilder::Box({4, 0.5f, 1}), glm::translate(Matrix4(1.0f), {10, 9.75f, 5}), {0, 0, 1, 1});
    PictureShot shot;
    shot.widthPx = 160;
    shot.heightPx = 100;
    shot.material.shading = Shading::Unlit;
    shot.background = {0, 1, 0, 1};
    const std::shared_ptr<Sprite> picture =
        MeshPictures::Request("blocks", std::make_shared<const Mesh>(b.Take()), shot);
    EXPECT_TRUE(picture->pixels.empty()) << "nothing is drawn before a frame starts";
    EXPECT_EQ(picture->pixelSize, Vector2(160, 100));

    gl.renderer->BeginFrame(320, 200);
    gl.renderer->DrawUi(UiBatch{}, nullptr);
    const Bitmap window = gl.window->ReadPixels();
    ASSERT_EQ(picture->pixels.size(), 160u * 100u);
    EXPECT_GT(Count(*picture, 66, 10, 94, 50, Red), 28 * 40 * 9 / 10) << "the block, on top";
    EXPECT_GT(Count(*picture, 16, 78, 144, 90, Blue), 128 * 12 * 9 / 10) << "the slab, below";
    const auto background = [](Color c) { return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f; };
    EXPECT_EQ(Count(*picture, 0, 0, 160, 3, background), 160 * 3) << "a margin over the block";
    EXPECT_EQ(Count(*picture, 0, 97, 160, 100, background), 160 * 3) << "and under the slab";
    // The window's frame is the frame's own: cleared to black, no picture in it.
    const Color32 corner = window.Pixel(5, 5), middle = window.Pixel(160, 100);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(middle.g, 0);
}

}  // namespace
}  // namespace yc::test
