// Opens a real window, draws a small archery range with every kind of drawing the renderer offers, saves a
// screenshot and checks what a player would see in it. Also checks that steady frames allocate nothing.
// Usage: yewcrest_render_smoke OUTPUT.png
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/player/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/Lens.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"
#include "tests/e2e/KeepGlDriverMapped.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace yc;

// CheckPicture samples fixed pixels laid out for this size, such as (600, 120) for the lower sky,
// so a change here means moving those points and the rectangles in FillUi with them.
constexpr int kWidth = 640, kHeight = 360;
constexpr Color kPanel{0.08f, 0.10f, 0.16f, 0.85f};
constexpr Color kGold{1.0f, 0.86f, 0.10f, 1};
// In metres. With these values kRingPx comes to about 6.3: 180 / tan(30 degrees) is 311.8 pixels
// per metre at distance 1, times a ring's 0.061 m, divided by 3.
constexpr float kFaceRadius = 0.61f, kFaceDistance = 3.0f;
// Pixels per metre at distance 1 for a 60 degree vertical field of view: (height / 2) / tan(30 degrees).
const float kRingPx = (kHeight * 0.5f / std::tan(30 * Mathf::Deg2Rad)) * (kFaceRadius / 10) / kFaceDistance;

// Failed checks are counted rather than ending the run, so one run reports them all; main turns
// the count into the exit status.
int failures = 0;
void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

// The product works from right to left on a point: scale first, then rotation, then the move, so
// the position is neither scaled nor turned.
Matrix4 At(const Vector3& position, const Vector3& eulerDegrees = Vector3(0), const Vector3& scale = Vector3(1)) {
    return glm::translate(Matrix4(1), position) * glm::mat4_cast(Euler(eulerDegrees)) * glm::scale(Matrix4(1), scale);
}

// A target face of ten rings in the archery colours, facing -z, towards the archer.
Mesh TargetFace(float radius) {
    // From the centre outwards, two rings to a colour: ring / 2 gives rings 0 and 1 gold, and
    // rings 2 and 3 red, which is where CheckPicture looks for red.
    const Color colours[5] = {
        kGold, {0.86f, 0.12f, 0.12f, 1}, {0.15f, 0.55f, 0.90f, 1}, {0.08f, 0.08f, 0.08f, 1}, {0.96f, 0.96f, 0.96f, 1}};
    MeshBuilder face;
    // Turning by -90 degrees about x takes the +y axis to -z, the side the camera stands on.
    const Matrix4 facing = glm::mat4_cast(Euler(-90, 0, 0));
    for (int ring = 0; ring < 10; ++ring) {
        const float inner = radius * ring / 10.0f, outer = radius * (ring + 1) / 10.0f;
        // The innermost ring has an inner radius of 0, so it is a full disc and not an annulus.
        const Mesh m = ring == 0 ? MeshBuilder::Disc(outer, 48) : MeshBuilder::Annulus(inner, outer, 48);
        face.Add(m, facing, colours[ring / 2]);
    }
    // The straw boss behind the face, its axis turned from y to z.
    face.Add(MeshBuilder::Cylinder(radius * 1.12f, 0.15f, 40), At({0, 0, 0.08f}, {90, 0, 0}), {0.80f, 0.66f, 0.38f, 1});
    return face.Take();
}

Mesh Bow() {
    MeshBuilder bow;
    const Color wood{0.45f, 0.27f, 0.12f, 1};
    bow.Add(MeshBuilder::Limb({}), At({0, 0.08f, 0}), wood);
    // The lower limb is the upper one mirrored by a scale of -1 in y. FillWorld mirrors the
    // string's lower end in the same way, so the two must change together.
    bow.Add(MeshBuilder::Limb({}), At({0, -0.08f, 0}, {0, 0, 0}, {1, -1, 1}), wood);
    bow.Add(MeshBuilder::Capsule(0.03f, 0.2f, 12, 4), Matrix4(1), {0.25f, 0.15f, 0.08f, 1});
    return bow.Take();
}

Bitmap Crosshair() {
    Bitmap b(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Pixel indices run from 0 to 63, so the middle lies at 31.5, between two pixels, and
            // the drawing comes out symmetrical.
            const float dx = x - 31.5f, dy = y - 31.5f, r = std::sqrt(dx * dx + dy * dy);
            const bool ring = std::abs(r - 24) < 2.5f;
            // The arms are two pixels wide (31 and 32, each 0.5 from the middle) and run from
            // radius 8 to 30, which leaves the centre open and crosses the ring at 24.
            const bool cross = (std::abs(dx) < 1.5f || std::abs(dy) < 1.5f) && r < 30 && r > 8;
            if (ring || cross) b.SetPixel(x, y, {255, 255, 255, 255});
        }
    }
    return b;
}

// What lasts from frame to frame. main fills in the handles once the renderer exists; FillWorld
// then advances the sparks and rewrites the string's points on each call.
struct Scene {
    MeshHandle target, box, ground, bow, tree;
    TextureHandle crosshair;
    // At 40 a second and at most 1.2 seconds of life, about 48 sparks are alive at once, below the
    // limit of 64.
    ParticleSystem sparks{{.maxParticles = 64,
                           .ratePerSecond = 40,
                           .minLifetime = 0.6f,
                           .maxLifetime = 1.2f,
                           .spawnBox = {0.4f, 0.1f, 0.4f},
                           .velocity = {0, 1.2f, 0},
                           .velocityJitter = {0.5f, 0.3f, 0.5f},
                           .acceleration = {0, -1.5f, 0},
                           .startSize = 0.06f,
                           .endSize = 0.02f,
                           .startColor = {1, 0.8f, 0.3f, 1},
                           .endColor = {1, 0.4f, 0.1f, 0}},
                          7};
    // Three points: upper tip, nock, lower tip. main sizes it once, because FillWorld writes by
    // index and must not allocate in steady frames.
    std::vector<Vector3> string;
};

Environment Meadow() {
    Environment env;
    env.sky.top = {0.18f, 0.38f, 0.78f, 1};
    env.sky.horizon = {0.80f, 0.88f, 0.96f, 1};
    env.sky.bottom = {0.35f, 0.45f, 0.30f, 1};
    env.sky.sunGlow = {1.0f, 0.95f, 0.8f, 0.6f};
    env.sunDirection = {-0.4f, -1.0f, 0.6f};
    // The fog copies the horizon's colour, so this has to come after the horizon is set; distant
    // ground then fades into the sky's edge.
    env.fog = {true, env.sky.horizon, 12.0f, 60.0f};
    return env;
}

// Rebuilds the whole list on each call, inside the span where main counts allocations. The sparks
// advance by a fixed 1/60 second per call, so the picture depends on the number of frames and not
// on the machine's speed.
void FillWorld(DrawList& list, Scene& s, Renderer& renderer) {
    list.Clear();
    list.AddMesh(s.ground, Matrix4(1), {.baseColor = {0.36f, 0.62f, 0.28f, 1}});
    // The camera is at z = -5 and height 1.6, so the face stands at z = -2, straight ahead at the
    // screen's centre, where CheckPicture expects gold.
    list.AddMesh(s.target, At({0, 1.6f, -5 + kFaceDistance}), {});
    list.AddMesh(s.box, At({-1.7f, 0.5f, -1.0f}, {0, 30, 0}), {.baseColor = {0.72f, 0.48f, 0.26f, 1}});
    list.AddMesh(s.bow, At({1.75f, 1.15f, -2.6f}, {0, -25, 6}), {});
    for (int i = 0; i < 6; ++i) {
        // Six trees from x = -9 to x = 9, alternating between z = 14 and z = 19.
        const float x = -9.0f + 3.6f * i;
        list.AddMesh(s.tree, At({x, 0, 14.0f + (i % 2) * 5.0f}), {.baseColor = {0.18f, 0.40f, 0.20f, 1}});
    }
    // The bow string from tip to tip through the nock, drawn back a little.
    const Matrix4 bowAt = At({1.75f, 1.15f, -2.6f}, {0, -25, 6});
    // The end of an arc 0.8 long that bends through 35 degrees: its radius is 0.8 / 0.611 = 1.31,
    // which puts the tip at y = 0.83 and z = -0.24. The 0.08 is the limb's offset in Bow(). These
    // numbers have to agree with the shape of Limb({}), or the string's ends leave the limbs.
    const Vector3 tip{0, 0.08f + 0.8f * std::sin(35 * Mathf::Deg2Rad) / (35 * Mathf::Deg2Rad),
                      -(0.8f / (35 * Mathf::Deg2Rad)) * (1 - std::cos(35 * Mathf::Deg2Rad))};
    s.string[0] = Vector3(bowAt * Vector4(tip, 1));
    // The nock at z = -0.35 is about 0.11 behind the tips, which gives the string its bend.
    s.string[1] = Vector3(bowAt * Vector4(0, 0, -0.35f, 1));
    s.string[2] = Vector3(bowAt * Vector4(tip.x, -tip.y, tip.z, 1));
    list.AddLine(s.string, 0.012f, {0.95f, 0.93f, 0.85f, 1});
    SpriteDraw cross;
    cross.world = At({0.9f, 2.05f, -2.1f});
    cross.size = {0.35f, 0.35f};
    cross.color = {0.1f, 1.0f, 0.3f, 1};
    cross.texture = s.crosshair;
    cross.sortOrder = 1;
    list.AddSprite(cross);
    for (int i = 0; i < 8; ++i) {  // trajectory dots
        SpriteDraw dot;
        // t runs from 0 to 1, so the height goes from 1.1 up to 1.28 at t = 0.6 and ends at 1.2.
        const float t = i / 7.0f;
        dot.world = At({-0.9f + 0.7f * t, 1.1f + 0.6f * t - 0.5f * t * t, -3.6f + 1.5f * t});
        dot.size = {0.05f, 0.05f};
        dot.texture = renderer.SoftDiscTexture();
        dot.color = {1, 1, 1, 0.9f};
        list.AddSprite(dot);
    }
    s.sparks.SetOrigin({-1.7f, 1.1f, -1.0f});
    s.sparks.Update(1.0f / 60.0f);
    list.AddParticles(s.sparks.Particles(), {.texture = renderer.SoftDiscTexture(), .blend = BlendMode::Additive});
}

// The rectangles here are repeated as plain numbers in CheckPicture: the score label, the bottom
// of the wrapped label and the fill bar. Move both together.
void FillUi(UiBatch& ui, FontLibrary& fonts, TextureHandle disc) {
    ui.Clear();
    ImmediateGui gui(ui, &fonts);
    gui.Box({12, 12, 210, 56}, kPanel);
    gui.Label({24, 18, 190, 44}, "Score: 10",
              {.font = FontStyle::Bold, .sizePx = 30, .verticalAlign = TextVerticalAlign::Middle});
    // Wrapped and clipped: the last words do not fit and must stay inside the box.
    gui.Box({12, 290, 250, 56}, kPanel);
    gui.Label({20, 294, 234, 48}, "Arrows left: 3 — wind 2 m/s from the west, steady gusts later on in the round",
              {.sizePx = 16, .color = {0.9f, 0.9f, 0.8f, 1}});
    ui.AddQuad({430, 318, 190, 18}, {0.2f, 0.2f, 0.2f, 0.8f});
    // Filled to 0.6 of 186, the bar ends near x = 543; CheckPicture samples at 0.3 and 0.9 of the
    // width, well to either side.
    ui.AddFilledQuad({432, 320, 186, 14}, {0.3f, 0.85f, 0.35f, 1}, {.method = FillMethod::Horizontal, .amount = 0.6f});
    ui.AddQuad({576, 246, 56, 56}, kPanel, disc);
    ui.AddFilledQuad({580, 250, 48, 48}, {1, 0.8f, 0.2f, 1},
                     {.method = FillMethod::Radial360, .amount = 0.7f, .origin = 2}, disc);
}

bool Near(Color32 c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Leaves early on a wrong size, since the fixed sample points below would then mean nothing or
// fall outside the picture.
void CheckPicture(const Bitmap& shot) {
    Check(shot.Width() == kWidth && shot.Height() == kHeight, "the screenshot has the window's size");
    if (shot.Width() != kWidth || shot.Height() != kHeight) return;
    // Sky: brightest and palest near the horizon, bluer and darker towards the top.
    const Color32 top = shot.Pixel(600, 2), lower = shot.Pixel(600, 120);
    Check(top.b > top.r + 40 && lower.r > top.r + 30, "the sky darkens and blues from the horizon to the top");
    // Straight ahead of the camera lies the target's gold centre.
    const Color32 centre = shot.Pixel(kWidth / 2, kHeight / 2);
    // kGold is about (255, 219, 26) in bytes; the limits leave room for shading.
    Check(centre.r > 200 && centre.g > 160 && centre.b < 90, "the target's gold centre is at the screen centre");
    // Rings: red just outside the gold, left of centre. A ring is a tenth of the face's radius; at this
    // distance and field of view that is kRingPx pixels.
    const Color32 red = shot.Pixel(kWidth / 2 - static_cast<int>(2.5f * kRingPx), kHeight / 2);
    // The sample is 2.5 rings out, truncated to 15 pixels, so x = 305. Red covers about 12.7 to
    // 25.4 pixels from the centre.
    Check(red.r > 150 && red.g < 80 && red.b < 80, "a red ring surrounds the gold");
    // The lit box: its two visible sides are shaded differently by the sun.
    int textPixels = 0, panelPixels = 0, strays = 0;
    for (int y = 18; y < 62; ++y) {
        for (int x = 24; x < 214; ++x) {
            const Color32 c = shot.Pixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++textPixels;
            if (c.r < 60 && c.g < 60 && c.b < 70) ++panelPixels;
        }
    }
    Check(textPixels > 150 && panelPixels > 1500, "the score label shows white text on its dark panel");
    // The wrapped label must not spill below its box (y 294..342) onto the range.
    for (int y = 343; y < 346; ++y) {
        // Rows 343 to 345 still lie on the dark panel, which ends at 346, so a pale pixel here is
        // text and not the meadow.
        for (int x = 20; x < 254; ++x) {
            const Color32 c = shot.Pixel(x, y);
            if (c.r > 180 && c.g > 180 && c.b > 150) ++strays;
        }
    }
    Check(strays == 0, "clipped text stays inside its box");
    const Color32 bar = shot.Pixel(432 + 186 * 0.3f, 327), empty = shot.Pixel(432 + 186 * 0.9f, 327);
    // The empty part must differ from the filled part by more than 40 in at least one channel.
    Check(bar.g > 180 && bar.r < 120 && !Near(empty, bar.r, bar.g, bar.b, 40), "the fill bar fills 60 % from the left");
}

}  // namespace

// Exits with 2 on wrong usage, 1 when the window or renderer cannot be made or a check failed, and
// 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    auto opened = Window::Open({.title = "render smoke", .width = kWidth, .height = kHeight, .vsync = false});
    if (!opened) {
        std::fprintf(stderr, "render smoke: %s\n", opened.Error().c_str());
        return 1;
    }
    auto window = std::move(*opened);
    e2e::KeepGlDriverMapped();
    auto created = Renderer::Create();
    if (!created) {
        std::fprintf(stderr, "render smoke: %s\n", created.Error().c_str());
        return 1;
    }
    // Declared after the window, so it is destroyed before it.
    auto renderer = std::move(*created);
    FontLibrary fonts;
    Check(fonts.HasFace(FontStyle::Regular) && fonts.HasFace(FontStyle::Bold),
          "DejaVu Sans regular and bold are found");

    Scene scene;
    scene.target = renderer->Upload(TargetFace(kFaceRadius));
    scene.box = renderer->Upload(MeshBuilder::Box({1, 1, 1}));
    scene.ground = renderer->Upload(MeshBuilder::Plane(120, 120, 8, 8));
    scene.bow = renderer->Upload(Bow());
    {
        MeshBuilder tree;
        tree.Add(MeshBuilder::Cylinder(0.15f, 1.2f, 10), At({0, 0.6f, 0}), {0.45f, 0.3f, 0.15f, 1});
        tree.Add(MeshBuilder::Cone(1.1f, 2.8f, 14), At({0, 1.1f, 0}));
        tree.Add(MeshBuilder::Sphere(0.7f, 14, 8), At({0, 3.6f, 0}));
        scene.tree = renderer->Upload(tree.Take());
    }
    scene.crosshair = renderer->CreateTexture(Crosshair());
    scene.string.resize(3);
    // 180 steps are 3 seconds, longer than the longest spark life of 1.2, so births and deaths
    // have evened out by then.
    for (int i = 0; i < 180; ++i) scene.sparks.Update(1.0f / 60.0f);  // a steady stream before frames count

    const Matrix4 cameraWorld = At({0, 1.6f, -5});
    const CameraView view = CameraView::From(cameraWorld, {.fieldOfViewDegrees = 60}, float(kWidth) / kHeight);
    const Environment env = Meadow();
    DrawList list;
    UiBatch ui;

    // Frames 10 to 38 count. The first ten let buffers grow to their working size, and the last is
    // left out because saving the screenshot may allocate.
    long allocationsInSteadyFrames = 0;
    constexpr int kWarmUp = 10, kFrames = 40;
    for (int frame = 0; frame < kFrames; ++frame) {
        const long before = test::Allocations();
        window->PollEvents();
        renderer->BeginFrame(window->WidthPx(), window->HeightPx());
        FillWorld(list, scene, *renderer);
        renderer->DrawWorld(view, env, list);
        FillUi(ui, fonts, renderer->SoftDiscTexture());
        renderer->DrawUi(ui, &fonts.Atlas());
        if (frame == kFrames - 1) {
            // Read before Swap: the back buffer holds this frame.
            if (const Result<> saved = window->SaveScreenshotPng(argv[1]); !saved) Check(false, saved.Error());
        }
        // Taken before Swap, so whatever the swap allocates is not counted.
        if (frame >= kWarmUp && frame < kFrames - 1) allocationsInSteadyFrames += test::Allocations() - before;
        window->Swap();
    }
    Check(allocationsInSteadyFrames == 0,
          "steady frames allocate nothing (" + std::to_string(allocationsInSteadyFrames) + " allocations)");
    const RenderStats& stats = renderer->Stats();
    std::printf("last frame: %d draw calls, %d triangles\n", stats.drawCalls, stats.triangles);
    Check(stats.drawCalls < 30, "the frame needs few draw calls");

    // Checks the saved file rather than pixels in memory, so writing and reading the PNG are
    // tested too.
    const Result<Bitmap> shot = Bitmap::LoadPng(argv[1]);
    Check(shot.Ok(), "the screenshot reads back as PNG");
    if (shot) CheckPicture(*shot);
    return failures == 0 ? 0 : 1;
}
