// The scene and UI renderers in a real window (run under Xvfb): what they draw from a scene, what they
// upload and give back, what the pictures show, and that steady play draws without allocating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/player/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shooting/Shooter.h"
#include "tests/e2e/KeepGlDriverMapped.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/PlaySceneFixture.h"

namespace yc::test {
namespace {

// Builds small scenes, steps the world, draws them through one shared window and renderer, and
// checks pixels, draw lists, upload counts and allocations. Gl holds what lasts for the whole
// program, while Frame holds the scene and UI renderers that each fixture makes anew in SetUp and
// drops in TearDown. A test fills a scene with BuildScene, steps at least one frame and then calls
// Frame::Draw, which draws the world, lays the UI over it and reads the picture back. The last
// test calls DrawOnly instead, to measure the drawing without the readback.
constexpr int kWidth = 640, kHeight = 360;

// One window and renderer for the whole program; each test gets fresh scene and UI renderers.
struct Gl {
    // Members are destroyed in reverse order, so the fonts and the renderer go while the window
    // they draw in still exists. Keep the window first.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FontLibrary> fonts;

    static Gl& Get() {
        static Gl gl = [] {
            Gl g;
            WindowSettings settings;
            settings.width = kWidth;
            settings.height = kHeight;
            settings.vsync = false;
            auto opened = Window::Open(settings);
            auto created = opened ? Renderer::Create() : Fail(opened.Error());
            if (created) {
                g.window = std::move(*opened);
                g.renderer = std::move(*created);
            } else {
                std::fprintf(stderr, "no GL: %s\n", created.Error().c_str());
            }
            e2e::KeepGlDriverMapped();
            g.fonts = std::make_unique<FontLibrary>();
            return g;
        }();
        return gl;
    }
};

// Draws the loaded scenes and their UI as the window player does, and returns the picture.
class Frame {
public:
    Frame() : scene(*Gl::Get().renderer), canvas(*Gl::Get().renderer, Gl::Get().fonts.get()) {}

    Bitmap Draw() {
        DrawOnly();
        Bitmap picture = Gl::Get().window->ReadPixels();
        Gl::Get().window->Swap();
        return picture;
    }
    void DrawOnly() {
        Gl& gl = Gl::Get();
        gl.renderer->BeginFrame(kWidth, kHeight);
        batch.Clear();
        canvas.Build(batch, kWidth, kHeight);
        if (!batch.CoversScreen()) scene.Draw(kWidth, kHeight, batch);
        gl.renderer->DrawUi(batch, &gl.fonts->Atlas());
    }

    SceneRenderer scene;
    CanvasRenderer canvas;
    UiBatch batch;
};

Color At(const Bitmap& b, int x, int y) { return b.Pixel(x, y).ToColor(); }
// Compares channel by channel and ignores alpha. The default tolerance of 0.06 is about 15 steps
// of an 8-bit channel.
bool Close(Color a, Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// The camera keeps its unturned rotation and so looks along +z, which is why the tests place it at
// a negative z to see the origin. The black background makes an undrawn pixel read as zero. The
// object is returned, not the camera, so that a test can also move it or fetch the component.
GameObject& CameraAt(Scene& scene, const Vector3& position, bool orthographic = false) {
    GameObject& object = scene.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = orthographic;
    camera.backgroundColor = Color::Black();
    return object;
}

// The pointer is taken by value and moved in, so every renderer holds its own share of the mesh;
// the upload test depends on that count of owners. A null mesh is allowed and is used to check
// that nothing is drawn for it.
MeshRenderer& MeshAt(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh, const Vector3& at,
                     Color color = Color::White()) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(at);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material.baseColor = color;
    return renderer;
}

class SceneDrawingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body. It has to come before the
        // Frame, whose constructor dereferences the renderer.
        ASSERT_TRUE(Gl::Get().renderer);
        Screen::SetSize(kWidth, kHeight);
        frame = std::make_unique<Frame>();
    }
    void TearDown() override {
        // The renderers let go of their uploads before the engine fixture is torn down, and while
        // the shared GL renderer is still alive.
        frame.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<Frame> frame;
};

TEST_F(SceneDrawingTest, SharedMeshesAreUploadedOnceAndGivenBackWithTheirLastRenderer) {
    auto cube = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    auto ball = std::make_shared<const Mesh>(MeshBuilder::Sphere(0.5f, 12, 8));
    BuildScene([&](Scene& s) {
        CameraAt(s, {0, 0, -10});
        for (int i = 0; i < 12; ++i) MeshAt(s, "Arrow" + std::to_string(i), cube, {i * 0.5f - 3, 0, 0});
        MeshAt(s, "Ball", ball, {0, 2, 0});
    });
    StepFrames(1);
    frame->Draw();
    EXPECT_EQ(frame->scene.LastDrawList().Meshes().size(), 13u);
    // Twelve arrows and a ball make 13 draws, but the arrows share one mesh, so 2 uploads are
    // enough.
    EXPECT_EQ(frame->scene.UploadedMeshCount(), 2u);
    frame->Draw();
    EXPECT_EQ(frame->scene.UploadedMeshCount(), 2u) << "a second frame must not upload again";

    // The pointers are gathered first, so that no object is destroyed while the scene's own list
    // is being walked.
    std::vector<GameObject*> arrows;
    for (const auto& o : World::Get().activeScene().objects())
        if (o->name().starts_with("Arrow")) arrows.push_back(o.get());
    for (GameObject* a : arrows) Destroy(*a);
    // The test holds a share of the cube too. Without this reset the mesh would outlive its twelve
    // renderers and its upload would rightly stay.
    cube.reset();
    // The destroyed arrows leave the scene during this step; the draw after it then finds the ball
    // alone and gives the cube's upload back.
    StepFrames(1);
    frame->Draw();
    EXPECT_EQ(frame->scene.LastDrawList().Meshes().size(), 1u);
    EXPECT_EQ(frame->scene.UploadedMeshCount(), 1u);
}

TEST_F(SceneDrawingTest, OnlyActiveAndEnabledThingsAreDrawn) {
    auto cube = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    BuildScene([&](Scene& s) {
        CameraAt(s, {0, 0, -10});
        // A second camera that must not count: the test ends by expecting a single camera to have
        // drawn.
        CameraAt(s, {0, 0, -20}).GetComponent<Camera>()->SetEnabled(false);
        MeshAt(s, "Shown", cube, {0, 0, 0});
        MeshAt(s, "Hidden", cube, {1, 0, 0}).gameObject().SetActive(false);
        MeshAt(s, "Switched off", cube, {2, 0, 0}).SetEnabled(false);
        GameObject& parent = s.CreateGameObject("Parent");
        // The child itself stays active and enabled; it must vanish because its parent is switched
        // off on the next line.
        MeshAt(s, "Under a hidden parent", cube, {3, 0, 0}).transform().SetParent(&parent.transform());
        parent.SetActive(false);
        MeshAt(s, "No mesh", nullptr, {4, 0, 0});
        s.CreateGameObject("Dot").AddComponent<SpriteRenderer>();
        s.CreateGameObject("Dot off").AddComponent<SpriteRenderer>().SetEnabled(false);
        // A line renderer as it is created counts as one line. The next one, cut down to a single
        // point, has no length to draw and must be left out.
        s.CreateGameObject("String").AddComponent<LineRenderer>();
        s.CreateGameObject("Lone point").AddComponent<LineRenderer>().SetPositionCount(1);
        // An emitter with no live particles must not add an empty batch.
        s.CreateGameObject("Quiet trail").AddComponent<ParticleEmitter>();
    });
    StepFrames(1);
    frame->Draw();
    const DrawList& list = frame->scene.LastDrawList();
    EXPECT_EQ(list.Meshes().size(), 1u);
    EXPECT_EQ(list.Sprites().size(), 1u);
    EXPECT_EQ(list.Lines().size(), 1u);
    EXPECT_EQ(list.ParticleBatches().size(), 0u);
    EXPECT_EQ(frame->scene.LastCameraCount(), 1);
}

TEST_F(SceneDrawingTest, EachPartOfAMeshIsCulledOnItsOwnAndTheRestDrawn) {
    // One mesh of three parts: a red cube behind the camera, a blue one far off to the side and a green
    // one straight ahead, last in the index buffer, so it is drawn from an offset into it.
    MeshBuilder b;
    // The camera stands at z = -10 and looks along +z, so this cube is 20 units behind it. The
    // next one is 10 ahead but 60 to the side, some 80 degrees off the line of sight.
    b.Add(MeshBuilder::Box({1, 1, 1}), glm::translate(Matrix4(1.0f), Vector3(0, 0, -30)), {1, 0, 0, 1}).EndPart();
    b.Add(MeshBuilder::Box({1, 1, 1}), glm::translate(Matrix4(1.0f), Vector3(60, 0, 0)), {0, 0, 1, 1}).EndPart();
    // No EndPart for the last cube: Take closes the open part, as the count of 3 below confirms.
    b.Add(MeshBuilder::Box({1, 1, 1}), glm::translate(Matrix4(1.0f), Vector3(0, 0, 0)), {0, 1, 0, 1});
    auto cubes = std::make_shared<const Mesh>(b.Take());
    ASSERT_EQ(cubes->parts.size(), 3u);
    BuildScene([&](Scene& s) {
        CameraAt(s, {0, 0, -10});
        // Unlit, so the vertex colour reaches the picture unchanged and can be compared directly.
        MeshAt(s, "Cubes", cubes, {0, 0, 0}).material.shading = Shading::Unlit;
    });
    StepFrames(1);
    const Bitmap picture = frame->Draw();
    const RenderStats stats = Gl::Get().renderer->Stats();
    // Culling is counted by part here: the scene has one mesh, yet two are reported. The 12
    // triangles left are the six faces of one cube, two to a face.
    EXPECT_EQ(stats.culledMeshes, 2);
    EXPECT_EQ(stats.triangles, 12) << "only the cube in view";
    // A wrong offset into the index buffer would still draw 12 triangles, but not put green in the
    // centre, so the picture is checked besides the numbers.
    EXPECT_TRUE(Close(At(picture, kWidth / 2, kHeight / 2), {0, 1, 0, 1}));
}

TEST_F(SceneDrawingTest, BothViewsShowTheSkyGradientAndTheLitWorld) {
    const Color top{0.1f, 0.2f, 0.9f, 1}, horizon{0.9f, 0.9f, 0.6f, 1};
    auto cube = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    Camera* camera = nullptr;
    BuildScene([&](Scene& s) {
        camera = CameraAt(s, {0, 0, -4}).GetComponent<Camera>();
        Environment& env = s.CreateGameObject("Sky").AddComponent<SkyEnvironment>().environment;
        env.sky.top = top;
        env.sky.horizon = horizon;
        // With an exponent of 1 the sky blends in proportion to the height of the view direction,
        // so the rows near the top differ clearly from the level one.
        env.sky.exponent = 1;
        env.sunDirection = {0, 0, 1};  // straight into the cube's face
        MeshAt(s, "Box", cube, {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    });
    StepFrames(1);
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic = orthographic;
        camera->orthographicSize = 2;
        const Bitmap picture = frame->Draw();
        // The middle pixel falls on the box; the other two are 20 pixels from the left edge, clear
        // of it, one near the top and one level with the camera.
        const Color middle = At(picture, kWidth / 2, kHeight / 2), upper = At(picture, 20, 2),
                    level = At(picture, 20, kHeight / 2);
        EXPECT_GT(middle.r, 0.5f);
        EXPECT_LT(middle.g, 0.3f);
        // Level with the camera the sky is at its horizon colour; looking higher it turns towards the top.
        EXPECT_TRUE(Close(level, horizon, 0.08f));
        // From horizon to top the blue rises from 0.6 to 0.9 while the red falls from 0.9 to 0.1,
        // so the two channels must move in opposite directions.
        EXPECT_GT(upper.b - level.b, 0.1f);
        EXPECT_LT(upper.r, level.r - 0.1f);
    }
}

// The sky's colour in the direction of a pixel, as the environment describes it, worked out exactly.
Color ExactSky(const Environment& env, const Matrix4& inverseViewProjection, Vector2 ndc) {
    // The pixel is taken back to the world at the near and far ends of OpenGL's depth range, -1
    // and 1. After the division by w, the difference of the two points is the view ray, free of
    // the camera's position.
    const Vector4 nearPoint = inverseViewProjection * Vector4(ndc, -1, 1);
    const Vector4 farPoint = inverseViewProjection * Vector4(ndc, 1, 1);
    const Vector3 dir = glm::normalize(Vector3(farPoint) / farPoint.w - Vector3(nearPoint) / nearPoint.w);
    const SkyGradient& sky = env.sky;
    // Zero at the horizon and one straight up or down. With an exponent of 1.6 a direction at
    // height 0.5 gives 0.33, a third of the way to the end colour.
    const float t = std::pow(std::abs(dir.y), sky.exponent);
    const Color end = dir.y >= 0 ? sky.top : sky.bottom;
    Vector3 rgb = glm::mix(Vector3(sky.horizon.r, sky.horizon.g, sky.horizon.b), Vector3(end.r, end.g, end.b), t);
    // The sun direction is the way the light travels, so it is negated to point at the sun. Ten
    // degrees off the sun the cosine is 0.985 and its 64th power about 0.38. The max matters: an
    // even power would turn the negative cosines on the far side into a second glow opposite the
    // sun.
    const float glow = std::pow(std::max(glm::dot(dir, -glm::normalize(env.sunDirection)), 0.0f), 64.0f);
    rgb = glm::mix(rgb, Vector3(sky.sunGlow.r, sky.sunGlow.g, sky.sunGlow.b), Mathf::Clamp01(glow * sky.sunGlow.a));
    return {rgb.x, rgb.y, rgb.z, 1};
}

TEST_F(SceneDrawingTest, TheSkyMatchesItsGradientAndSunGlowAtEveryPixel) {
    Environment env;
    env.sky.top = {0.20f, 0.44f, 0.82f, 1};
    env.sky.horizon = {0.78f, 0.87f, 0.95f, 1};
    env.sky.bottom = {0.40f, 0.52f, 0.32f, 1};
    env.sky.exponent = 1.6f;
    env.sky.sunGlow = {1.0f, 0.95f, 0.80f, 0.6f};
    env.sunDirection = {0, -0.5f, 1};  // the sun low ahead, 27 degrees up
    // Where the camera looks (yaw, pitch in degrees), mostly through the widest lens the game uses; the sky's
    // grid is coarser through narrower ones.
    struct Case {
        const char* what;
        float yaw, pitch;
        float lens = 110;
    } cases[] = {
        {"at the sun", 0, -27},
        {"the sun near the top edge", 0, -70},
        {"the sun just out of view", 75, -10},
        {"away from the sun", 180, 0},
        {"at the sun from the side", 40, 20},
        {"a level's lens, above the horizon", 20, -15, 60},
        {"zoomed in on the horizon", 10, -3, 30},
    };
    Renderer& renderer = *Gl::Get().renderer;
    const DrawList nothing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix4 world = glm::mat4_cast(Euler(c.pitch, c.yaw, 0));
        const CameraView view =
            CameraView::From(world, {.fieldOfViewDegrees = c.lens}, static_cast<float>(kWidth) / kHeight);
        renderer.BeginFrame(kWidth, kHeight);
        renderer.DrawWorld(view, env, nothing);
        const Bitmap picture = Gl::Get().window->ReadPixels();
        Gl::Get().window->Swap();
        const Matrix4 inverse = glm::inverse(view.ViewProjection());
        float worst = 0;
        for (int y = 1; y < kHeight; y += 7)
            for (int x = 1; x < kWidth; x += 7) {
                const Vector2 ndc{(x + 0.5f) / kWidth * 2 - 1, 1 - (y + 0.5f) / kHeight * 2};
                const Color want = ExactSky(env, inverse, ndc), got = At(picture, x, y);
                worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
            }
        // Three steps of 8-bit colour: what blending the gradient across the sky's cells may cost.
        EXPECT_LT(worst, 3.0f / 255.0f);
    }
}

// The shader variants a material picks: a texture, back faces lit as the other side, and fog.
// A mipmapped texture seen small shows the mean of its texels, also after its picture is replaced:
// without its smaller levels it would draw black, with stale ones the old picture.
TEST_F(SceneDrawingTest, AMipmappedTextureSeenSmallShowsTheMeanOfItsTexels) {
    auto quad = std::make_shared<const Mesh>([] {
        MeshBuilder b;
        b.Add(MeshBuilder::Plane(2, 2, 1, 1), glm::mat4_cast(Euler(-90, 0, 0)));
        return b.Take();
    }());
    Bitmap checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Black and white alternate from texel to texel, so the mean is 127.5 and a single
            // texel read from the full-size level would be far from it.
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checker.SetPixel(x, y, {v, v, v, 255});
        }
    Renderer& renderer = *Gl::Get().renderer;
    const TextureHandle texture = renderer.CreateTexture(checker, {.smooth = true, .mipmaps = true});
    MeshRenderer* shown = nullptr;
    BuildScene([&](Scene& s) {
        CameraAt(s, {0, 0, -3});
        Environment& env = s.CreateGameObject("Sky").AddComponent<SkyEnvironment>().environment;
        env.sunDirection = {0, 0, 1};
        // One dark colour all over, so that a quad that is missing or drawn elsewhere reads
        // clearly different from grey.
        env.sky.top = env.sky.horizon = env.sky.bottom = {0.05f, 0.05f, 0.05f, 1};
        shown = &MeshAt(s, "Quad", quad, {0, 0, 0});
        shown->transform().SetLocalScale({0.04f, 0.04f, 1});  // about 8 pixels across: 64 texels to each 8
        shown->material.texture = texture;
    });
    StepFrames(1);
    const auto middle = [&] { return At(frame->Draw(), kWidth / 2, kHeight / 2); };
    // Each compared with a flat texture of the colour it should show, drawn the same way.
    const auto flat = [&](Color32 colour) {
        const TextureHandle plain = renderer.CreateTexture(Bitmap(2, 2, colour), {.smooth = false});
        shown->material.texture = plain;
        const Color seen = middle();
        shown->material.texture = texture;
        renderer.Release(plain);
        return seen;
    };
    // C++ may evaluate the two arguments in either order. That is harmless, because flat leaves
    // the material as it found it.
    EXPECT_TRUE(Close(middle(), flat({128, 128, 128, 255}), 0.03f)) << "grey, the mean of black and white";
    EXPECT_GT(middle().r, 0.2f) << "not black";
    renderer.UpdateTexture(texture, Bitmap(64, 64, {230, 20, 20, 255}));
    EXPECT_TRUE(Close(middle(), flat({230, 20, 20, 255}), 0.03f)) << "the new picture at every level";
    renderer.Release(texture);
}

TEST_F(SceneDrawingTest, TexturesBackFacesAndFogShowAsTheMaterialAsks) {
    auto quad = std::make_shared<const Mesh>([] {
        Mesh m = MeshBuilder::Plane(2, 2, 1, 1);  // facing +y
        MeshBuilder b;
        b.Add(m, glm::mat4_cast(Euler(-90, 0, 0)));  // facing -z, towards the camera
        return b.Take();
    }());
    const TextureHandle red = Gl::Get().renderer->CreateTexture(Bitmap(2, 2, {230, 20, 20, 255}), {.smooth = false});
    Environment* env = nullptr;
    MeshRenderer* shown = nullptr;
    GameObject* camera = nullptr;
    BuildScene([&](Scene& s) {
        camera = &CameraAt(s, {0, 0, -3});
        env = &s.CreateGameObject("Sky").AddComponent<SkyEnvironment>().environment;
        env->sunDirection = {0, 0, 1};  // from behind the camera onto the quad's front
        env->ambient = {0.2f, 0.2f, 0.2f, 1};
        env->sky.top = env->sky.horizon = env->sky.bottom = {0.05f, 0.05f, 0.05f, 1};
        // The fog starts at 30, so the first views, from 3 units away, are free of it. The view
        // from 70 units lies beyond its end at 60.
        env->fog = {.enabled = true, .color = {0, 1, 0, 1}, .start = 30, .end = 60};
        shown = &MeshAt(s, "Quad", quad, {0, 0, 0});
    });
    StepFrames(1);
    const auto middle = [&] { return At(frame->Draw(), kWidth / 2, kHeight / 2); };

    EXPECT_TRUE(Close(middle(), {1, 1, 1, 1}, 0.1f)) << "white, lit head-on";
    shown->material.texture = red;
    // The texture's own red is 0.90, 0.08, 0.08; the lit quad is expected slightly brighter, and
    // the tolerance of 0.1 covers the difference.
    EXPECT_TRUE(Close(middle(), {1, 0.09f, 0.09f, 1}, 0.1f)) << "the texture's red";
    shown->material.texture = {};

    // Seen from behind with the sun behind the camera, as a flag's other side would be.
    camera->transform().SetPosition({0, 0, 3});
    camera->transform().SetRotation(Euler(0, 180, 0));
    // The light is turned along with the camera, so it falls on the side now in view.
    env->sunDirection = {0, 0, -1};
    const Color culled = middle();
    EXPECT_LT(culled.r, 0.1f) << "a one-sided face is not drawn from behind: the dark sky shows";
    shown->material.doubleSided = true;
    // This needs the normal turned round for the back face. With the front's normal the face would
    // point away from the sun and miss its light, and so come out darker than white.
    EXPECT_TRUE(Close(middle(), {1, 1, 1, 1}, 0.1f)) << "a two-sided face is lit on its back as on its front";
    shown->material.doubleSided = false;

    // Fog: all fog colour beyond its end, none before its start, unless the material opts out.
    camera->transform().SetPosition({0, 0, -70});
    camera->transform().SetRotation(Euler(0, 0, 0));
    env->sunDirection = {0, 0, 1};
    // Enlarged to 60 units across, so the quad still fills the middle of the picture from 70 units
    // away.
    shown->transform().SetLocalScale({30, 30, 1});
    EXPECT_TRUE(Close(middle(), {0, 1, 0, 1})) << "fogged out";
    shown->material.fog = false;
    EXPECT_TRUE(Close(middle(), {1, 1, 1, 1}, 0.1f)) << "a material without fog";
    Gl::Get().renderer->Release(red);
}

TEST_F(SceneDrawingTest, FogIsTheSameWhereverAndHoweverItIsWorkedOut) {
    // White squares facing the camera, unlit, in a fog from 20 to 120 metres, each in its own place on
    // the screen: on the left small parts of one mesh (their fog is worked out per vertex far off, left
    // out near), on the right one big whole mesh (fog per pixel). Each shows the fog of its distance.
    const Mesh square = [] {
        MeshBuilder b;
        b.Add(MeshBuilder::Plane(2, 2, 1, 1), glm::mat4_cast(Euler(-90, 0, 0)));
        return b.Take();
    }();
    static constexpr float distances[] = {10, 50, 80, 110};
    const auto place = [](int i, float side) {
        // Both offsets grow with the distance, so each square's centre keeps a fixed direction
        // from the camera, whatever its depth. Index 1 on the right, at 50 metres, lands at (7.5,
        // -2.5, 50).
        const float z = distances[i];
        return Vector3{side * 0.15f * z, 0.1f * z * (static_cast<float>(i) - 1.5f), z};
    };
    MeshBuilder parts;
    // The left squares become four parts of one mesh, while the right ones are separate renderers
    // sharing a mesh. That difference is what sends them down the two ways of working out the fog.
    for (int i = 0; i < 4; ++i) parts.Add(square, glm::translate(Matrix4(1.0f), place(i, -1))).EndPart();
    auto small = std::make_shared<const Mesh>(parts.Take());
    auto whole = std::make_shared<const Mesh>(square);
    Camera* camera = nullptr;
    BuildScene([&](Scene& s) {
        camera = CameraAt(s, {0, 0, 0}).GetComponent<Camera>();
        Environment& env = s.CreateGameObject("Sky").AddComponent<SkyEnvironment>().environment;
        env.sky.top = env.sky.horizon = env.sky.bottom = {0.05f, 0.05f, 0.05f, 1};
        env.fog = {.enabled = true, .color = {0, 1, 0, 1}, .start = 20, .end = 120};
        MeshAt(s, "Parts", small, {0, 0, 0}).material.shading = Shading::Unlit;
        for (int i = 0; i < 4; ++i) MeshAt(s, "Whole", whole, place(i, 1)).material.shading = Shading::Unlit;
    });
    StepFrames(1);
    const Bitmap picture = frame->Draw();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(distances[i]);
        // The share of white left by the fog: 1 at 10 metres, where 1.1 is clamped, then 0.7, 0.4
        // and 0.1. Green stays at 1 because the white square and the fog both have it in full. The
        // tolerance of 0.03 is worth 3 metres of this fog.
        const float clear = std::clamp((120 - distances[i]) / 100, 0.0f, 1.0f);
        for (float side : {-1.0f, 1.0f}) {
            // Screen points count y upwards from the bottom and bitmap rows downwards from the
            // top, hence the flip: a y of 0 is row 359.
            const Vector3 at = camera->WorldToScreenPoint(place(i, side));
            EXPECT_TRUE(Close(At(picture, static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y)),
                              {clear, 1, clear, 1}, 0.03f))
                << (side < 0 ? "a small part" : "a whole mesh");
        }
    }
}

// A frame that draws what the last one drew shows the picture kept from it, the same to the last bit; any
// change that shows (an object, the sky, the camera, a texture) draws the world again.
TEST_F(SceneDrawingTest, AStillWorldIsShownFromItsKeptPictureUntilSomethingInItChanges) {
    auto cube = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    Renderer& renderer = *Gl::Get().renderer;
    const TextureHandle texture = renderer.CreateTexture(Bitmap(2, 2, {230, 30, 30, 255}), {.smooth = false});
    GameObject* camera = nullptr;
    MeshRenderer* box = nullptr;
    SkyEnvironment* sky = nullptr;
    BuildScene([&](Scene& s) {
        camera = &CameraAt(s, {0, 0, -4});
        sky = &s.CreateGameObject("Sky").AddComponent<SkyEnvironment>();
        sky->environment.sunDirection = {0, 0, 1};
        box = &MeshAt(s, "Box", cube, {0, 0, 0});
        box->material.texture = texture;
    });
    StepFrames(1);
    const Bitmap drawn = frame->Draw();
    const int drawnCalls = renderer.Stats().drawCalls;
    frame->Draw();  // the second still frame keeps the picture
    const Bitmap shown = frame->Draw();
    EXPECT_EQ(renderer.Stats().drawCalls, 1) << "the kept picture, not the world";
    EXPECT_GT(drawnCalls, 1);
    ASSERT_TRUE(std::equal(drawn.Bytes().begin(), drawn.Bytes().end(), shown.Bytes().begin(), shown.Bytes().end()));

    const Color32 centre = drawn.Pixel(kWidth / 2, kHeight / 2), corner = drawn.Pixel(4, 4);
    struct Change {
        const char* what;
        std::function<void()> apply, undo;
        bool atCentre;  // where it shows: the box in the middle, or the sky in the corner
    };
    const Change changes[] = {
        {"the box moves",
         [&] {
             box->transform().SetPosition({3, 0, 0});
         },
         [&] {
             box->transform().SetPosition({0, 0, 0});
         },
         true},
        {"the box's texture is painted over",
         [&] {
             renderer.UpdateTexture(texture, Bitmap(2, 2, {30, 30, 230, 255}));
         },
         [&] {
             renderer.UpdateTexture(texture, Bitmap(2, 2, {230, 30, 30, 255}));
         },
         true},
        {"the sky changes colour",
         [&] {
             sky->environment.sky.horizon = {0.9f, 0.2f, 0.2f, 1};
         },
         [&] { sky->environment.sky.horizon = SkyGradient{}.horizon; }, false},
        {"the camera turns away", [&] { camera->transform().SetRotation(Euler(0, 180, 0)); },
         [&] { camera->transform().SetRotation(Euler(0, 0, 0)); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        for (int still = 0; still < 3; ++still) frame->Draw();
        change.apply();
        const Bitmap changed = frame->Draw();
        if (change.atCentre)
            EXPECT_NE(changed.Pixel(kWidth / 2, kHeight / 2), centre);
        else
            EXPECT_NE(changed.Pixel(4, 4), corner);
        change.undo();
        frame->Draw();
        const Bitmap back = frame->Draw();
        EXPECT_EQ(back.Pixel(kWidth / 2, kHeight / 2), centre);
        EXPECT_EQ(back.Pixel(4, 4), corner);
    }
    renderer.Release(texture);
}

class CanvasDrawingTest : public SceneDrawingTest {
protected:
    // A canvas made for 1280x720 on the 640x360 window: canvas units are half a pixel.
    static Canvas& MakeCanvas(Scene& s, const std::string& name, int order) {
        GameObject& object = s.CreateGameObject(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = order;
        return canvas;
    }
    template <class T>
    static T& Put(Scene& s, GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject& object = s.CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        // The component goes on last, when the object already has its parent, position and size.
        return object.AddComponent<T>();
    }
    // Pixel at canvas units from the screen centre (y up).
    static Color AtCanvas(const Bitmap& b, float x, float y) {
        // For example (-300, 80) is pixel (170, 140): 150 to the left of the centre and 40 above
        // it.
        return At(b, static_cast<int>(kWidth / 2 + x * 0.5f), static_cast<int>(kHeight / 2 - y * 0.5f));
    }
};

TEST_F(CanvasDrawingTest, ImagesFillAndStackByCanvasOrder) {
    BuildScene([&](Scene& s) {
        // Made first but sorted above: its green square must cover the red one.
        Canvas& top = MakeCanvas(s, "Top", 5);
        Put<Image>(s, top.gameObject(), "Green", {-300, 0}, {100, 100}).color = {0, 1, 0, 1};
        Canvas& bottom = MakeCanvas(s, "Bottom", 0);
        Put<Image>(s, bottom.gameObject(), "Red", {-300, 0}, {200, 200}).color = {1, 0, 0, 1};
        Image& bar = Put<Image>(s, bottom.gameObject(), "Bar", {200, 0}, {400, 60});
        bar.color = {1, 1, 1, 1};
        bar.type = Image::Type::Filled;
        bar.fillMethod = Image::FillMethod::Horizontal;
        bar.SetFillAmount(0.25f);
    });
    StepFrames(1);
    const Bitmap picture = frame->Draw();
    // Green reaches 50 units from its centre and red 100. The samples at heights 0, 80 and 130
    // therefore hit green over red, red alone, and the bare background.
    EXPECT_TRUE(Close(AtCanvas(picture, -300, 0), {0, 1, 0, 1}));
    EXPECT_TRUE(Close(AtCanvas(picture, -300, 80), {1, 0, 0, 1}));
    EXPECT_TRUE(Close(AtCanvas(picture, -300, 130), {0, 0, 0, 1}));
    // A quarter of the bar, from its left end (x 0 to 100 of 0 to 400).
    EXPECT_TRUE(Close(AtCanvas(picture, 40, 0), {1, 1, 1, 1}));
    EXPECT_TRUE(Close(AtCanvas(picture, 160, 0), {0, 0, 0, 1}));
}

// A full-screen ad is an opaque plain image over the whole window: the world and the canvases under it
// are not drawn at all, what lies above it still is, and a cover that lets anything through is no cover.
// Over a still world, UI that holds still goes into the kept picture and only what changes is drawn: the
// frames look exactly as if all were drawn, also when the still part changes after all.
TEST_F(CanvasDrawingTest, StillUiIsShownFromThePictureAndWhatChangesIsDrawnOverIt) {
    auto cube = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    Image* panel = nullptr;
    Image* count = nullptr;
    BuildScene([&](Scene& s) {
        CameraAt(s, {0, 0, -4});
        s.CreateGameObject("Sky").AddComponent<SkyEnvironment>().environment.sunDirection = {0, 0, 1};
        MeshAt(s, "Box", cube, {0, 0, 0}, {0.9f, 0.2f, 0.1f, 1});
        Canvas& canvas = MakeCanvas(s, "Overlay", 0);
        Put<Image>(s, canvas.gameObject(), "Dim", {0, 0}, {1280, 720}).color = {0, 0, 0, 0.5f};
        panel = &Put<Image>(s, canvas.gameObject(), "Panel", {0, 0}, {600, 300});
        panel->color = {0.2f, 0.3f, 0.8f, 0.9f};
        count = &Put<Image>(s, canvas.gameObject(), "Count", {0, 0}, {100, 100});
    });
    StepFrames(1);
    Renderer& renderer = *Gl::Get().renderer;
    // Everything drawn afresh, by a scene renderer that has kept no picture.
    const auto reference = [&] {
        Frame fresh;
        return fresh.Draw();
    };
    const auto same = [](const Bitmap& a, const Bitmap& b) {
        return std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin(), b.Bytes().end());
    };
    const auto countColour = [](int i) { return Color{0.1f * static_cast<float>(i % 10), 1, 0, 1}; };
    std::vector<Bitmap> shown;
    for (int i = 0; i < 70; ++i) {
        count->color = countColour(i);  // a count-down: changes every frame
        Bitmap picture = frame->Draw();
        if (i < 66) continue;
        EXPECT_LE(renderer.Stats().triangles, 3) << "the picture and the count, frame " << i;
        shown.push_back(std::move(picture));
    }
    panel->color = {0.8f, 0.8f, 0.2f, 0.9f};  // the still part changes after all
    const Bitmap changed = frame->Draw();
    // The references last: a scene renderer of their own uploads and gives back the meshes, which
    // forgets the picture.
    EXPECT_TRUE(same(changed, reference()));
    panel->color = {0.2f, 0.3f, 0.8f, 0.9f};
    for (int i = 66; i < 70; ++i) {
        SCOPED_TRACE(i);
        count->color = countColour(i);
        EXPECT_TRUE(same(shown[static_cast<std::size_t>(i - 66)], reference()));
    }
    EXPECT_TRUE(Close(AtCanvas(changed, 250, 0), Color{0.8f, 0.8f, 0.2f, 1}, 0.08f));
}

TEST_F(CanvasDrawingTest, AnOpaqueFullScreenImageHidesTheWorldAndTheCanvasesUnderIt) {
    auto cube = std::make_shared<const Mesh>(MeshBuilder::Box({4, 4, 4}));
    Image* cover = nullptr;
    BuildScene([&](Scene& s) {
        CameraAt(s, {0, 0, -10});
        MeshAt(s, "Cube", cube, {0, 0, 0}, {1, 0, 0, 1});
        Put<Image>(s, MakeCanvas(s, "Hud", 0).gameObject(), "Green", {-300, 0}, {100, 100}).color = {0, 1, 0, 1};
        Canvas& ad = MakeCanvas(s, "Ad", 10);
        cover = &Put<Image>(s, ad.gameObject(), "Cover", {0, 0}, {1280, 720});
        cover->color = {0, 0, 1, 1};
        Put<Image>(s, ad.gameObject(), "Close", {300, 0}, {100, 100}).color = {1, 1, 1, 1};
    });
    StepFrames(1);
    Bitmap picture = frame->Draw();
    EXPECT_TRUE(frame->batch.CoversScreen());
    EXPECT_EQ(Gl::Get().renderer->Stats().triangles, 4) << "the cover and its button, no world";
    EXPECT_TRUE(Close(AtCanvas(picture, 0, 0), {0, 0, 1, 1}));
    EXPECT_TRUE(Close(AtCanvas(picture, -300, 0), {0, 0, 1, 1})) << "the HUD is under the cover";
    EXPECT_TRUE(Close(AtCanvas(picture, 300, 0), {1, 1, 1, 1})) << "the close button is on it";

    // See-through, or short of the window's edge by a few pixels: the world is drawn under it.
    cover->color = {0, 0, 1, 0.9f};
    picture = frame->Draw();
    EXPECT_FALSE(frame->batch.CoversScreen());
    EXPECT_GT(Gl::Get().renderer->Stats().triangles, 4 + 6 + 2);
    EXPECT_GT(AtCanvas(picture, 0, 0).r, 0.05f) << "the cube shows through";
    cover->color = {0, 0, 1, 1};
    cover->rectTransform().sizeDelta = {1270, 720};
    frame->Draw();
    EXPECT_FALSE(frame->batch.CoversScreen());
    EXPECT_GT(Gl::Get().renderer->Stats().triangles, 4 + 6 + 2);
}

TEST_F(CanvasDrawingTest, AButtonShowsHoverAndPressUnderTheRealPointer) {
    Button* button = nullptr;
    BuildScene([&](Scene& s) {
        s.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        Canvas& canvas = MakeCanvas(s, "Canvas", 0);
        // The image stays white, so the button's state colour shows unaltered when it tints the
        // image.
        Image& face = Put<Image>(s, canvas.gameObject(), "Button", {0, 0}, {200, 100});
        button = &face.gameObject().AddComponent<Button>();
        button->targetGraphic = &face;
        button->colors.highlightedColor = {0.8f, 0.8f, 0.2f, 1};
        button->colors.pressedColor = {0.3f, 0.3f, 0.3f, 1};
        button->colors.disabledColor = {0.5f, 0.1f, 0.1f, 1};
    });
    StepFrames(1);
    const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
    struct Step {
        const char* what;
        std::function<void()> input;
        Color seen;
    } steps[] = {
        {"away",
         [] {
             // The button covers 100 by 50 pixels around (320, 180), so the corner is well outside
             // it.
             Input::FeedPointer(PointerEvent::Move, {5, 5});
         },
         {1, 1, 1, 1}},
        {"hovered", [&] { Input::FeedPointer(PointerEvent::Move, centre); }, {0.8f, 0.8f, 0.2f, 1}},
        {"pressed", [&] { Input::FeedPointer(PointerEvent::Down, centre); }, {0.3f, 0.3f, 0.3f, 1}},
        {"disabled",
         [&] {
             Input::FeedPointer(PointerEvent::Up, centre);
             button->interactable = false;
         },
         {0.5f, 0.1f, 0.1f, 1}},
    };
    // The steps build on one another: the press needs the pointer left over the button by the
    // hover, and the last step releases that press. Each colour must be there in the draw right
    // after its input, with no fade to wait for.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        StepFrame(step.input);
        EXPECT_TRUE(Close(AtCanvas(frame->Draw(), 0, 0), step.seen));
    }
}

TEST_F(CanvasDrawingTest, TextThatDoesNotFitIsCutAtItsRectangle) {
    BuildScene([&](Scene& s) {
        Canvas& canvas = MakeCanvas(s, "Canvas", 0);
        Text& long_ = Put<Text>(s, canvas.gameObject(), "Long", {0, 0}, {300, 60});
        long_.text = "A label far too long for its box, running on line after line after line";
        // At size 40 a second line cannot fit in a box 60 units high, so the wrapped text has
        // something to cut.
        long_.fontSize = 40;
        long_.color = Color::White();
        Text& free = Put<Text>(s, canvas.gameObject(), "Free", {0, -200}, {300, 60});
        free.text = "Runs over its rectangle on purpose, line after line";
        free.fontSize = 40;
        free.color = Color::White();
        free.verticalOverflow = VerticalWrapMode::Overflow;
    });
    StepFrames(1);
    const Bitmap picture = frame->Draw();
    // Count lit pixels inside each box and in a band just below it.
    auto lit = [&](float x0, float y0, float x1, float y1) {
        // The loops step by one canvas unit, half a pixel, so a lit pixel is counted about four
        // times: a count of 200 stands for some 50 pixels.
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) n += AtCanvas(picture, x, y).r > 0.5f;
        return n;
    };
    EXPECT_GT(lit(-150, -30, 150, 30), 200) << "the text is drawn";
    // The band starts 2 units, one pixel, below the box's edge at -30, and ends well above the
    // second label, whose box begins at -170.
    EXPECT_EQ(lit(-150, -120, 150, -32), 0) << "nothing runs below the box";
    EXPECT_GT(lit(-150, -320, 150, -232), 200) << "a label that asks to overflow does";
}

// A pop-up punching in grows from nothing to its size. Its glyphs are made at a few sizes the first time
// and at none the next, so the atlas does not fill up over a level of them; halfway it is half its size
// about its pivot, and at rest it shows exactly what a label that never grew shows.
TEST_F(CanvasDrawingTest, AGrowingPopUpMakesItsGlyphsOnceAndRestsAsAStillLabel) {
    const auto popUp = [](Scene& s, Canvas& canvas, const std::string& name) {
        Text& t = Put<Text>(s, canvas.gameObject(), name, {100, 40}, {260, 110});
        t.text = "Bullseye!";
        t.fontSize = 84;
        t.fontStyle = FontStyle::Bold;
        t.alignment = TextAnchor::MiddleCenter;
        t.horizontalOverflow = HorizontalWrapMode::Overflow;
        t.color = Color::White();
        t.outlineColor = {0.1f, 0.1f, 0.1f, 1};
        t.outlineWidth = 3;
        return &t;
    };
    Text* pop = nullptr;
    Text* still = nullptr;
    BuildScene([&](Scene& s) {
        Canvas& canvas = MakeCanvas(s, "Canvas", 0);
        pop = popUp(s, canvas, "Pop");
        still = popUp(s, canvas, "Still");
        still->gameObject().SetActive(false);
    });
    GlyphAtlas& atlas = Gl::Get().fonts->Atlas();
    const std::uint64_t revision = atlas.Revision();
    constexpr int kFrames = 60;
    Bitmap halfway;
    const auto grow = [&] {
        const std::size_t before = atlas.BlockCount();
        for (int i = 0; i <= kFrames; ++i) {
            const float scale = static_cast<float>(i) / kFrames;
            StepFrame([&] { pop->transform().SetLocalScale({scale, scale, 1}); });
            Bitmap picture = frame->Draw();
            if (i == kFrames / 2) halfway = std::move(picture);
        }
        return atlas.BlockCount() - before;
    };
    // Seven letters, each a glyph and an outline, at a handful of sizes (not one for every pixel size).
    EXPECT_LE(grow(), 6u * 7u * 2u);
    EXPECT_EQ(grow(), 0u) << "the second pop-up makes nothing";
    EXPECT_EQ(atlas.Revision(), revision) << "the atlas was not reset";

    const Bitmap rest = frame->Draw();
    const auto litBounds = [](const Bitmap& b) {
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(b, x, y).g > 0.5f)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1)};
    };
    const Rect whole = litBounds(rest), half = litBounds(halfway);
    ASSERT_GT(whole.width, 60);
    EXPECT_NEAR(half.width, whole.width / 2, 2);
    EXPECT_NEAR(half.height, whole.height / 2, 2);
    // The ink is not centred on the pivot (the y hangs below the line): halfway it is half as far from it.
    const Vector2 pivot{kWidth / 2 + 100 * 0.5f, kHeight / 2 - 40 * 0.5f};
    EXPECT_NEAR(half.center().x, pivot.x + (whole.center().x - pivot.x) / 2, 1.5f);
    EXPECT_NEAR(half.center().y, pivot.y + (whole.center().y - pivot.y) / 2, 1.5f);

    pop->gameObject().SetActive(false);
    still->gameObject().SetActive(true);
    StepFrames(1);
    const Bitmap never = frame->Draw();
    EXPECT_TRUE(std::equal(rest.Bytes().begin(), rest.Bytes().end(), never.Bytes().begin(), never.Bytes().end()));
}

// Records an immediate-mode texture and label every frame.
class GuiProbe : public Behaviour {
public:
    void OnGUI() override {
        // The colour holds for the calls that follow, so the rectangle without a texture comes out
        // plain blue, and white is set again before the label.
        GUI::SetColor({0, 0, 1, 1});
        GUI::DrawTexture({10, 10, 60, 40}, nullptr);
        GUI::SetColor(Color::White());
        GUI::Label({10, 60, 200, 40}, "GUI label");
    }
};

TEST_F(CanvasDrawingTest, TheImmediateModeGuiIsDrawnOnTop) {
    BuildScene([&](Scene& s) {
        Canvas& canvas = MakeCanvas(s, "Canvas", 100);
        // In pixels the red image is 150 by 100 around (60, 40), so it lies under both the blue
        // rectangle and the label. Its canvas has a high sorting order, which must still not lift
        // it above the GUI.
        Put<Image>(s, canvas.gameObject(), "Under", {-520, 280}, {300, 200}).color = {1, 0, 0, 1};
        s.CreateGameObject("Gui").AddComponent<GuiProbe>();
    });
    StepFrames(2);  // a frame shows the GUI recorded in the one before
    const Bitmap picture = frame->Draw();
    EXPECT_TRUE(Close(At(picture, 30, 25), {0, 0, 1, 1}));
    int lit = 0;
    // The background here is pure red, with no green in it, so a bright green channel can only
    // come from the label's white letters.
    for (int y = 60; y < 80; ++y)
        for (int x = 10; x < 90; ++x) lit += At(picture, x, y).g > 0.6f;
    EXPECT_GT(lit, 20);
}

class PlayDrawingTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_TRUE(Gl::Get().renderer);
        Screen::SetSize(kWidth, kHeight);
        frame = std::make_unique<Frame>();
    }
    void TearDown() override {
        // As in the other fixture, the renderers go before the world they have drawn.
        frame.reset();
        PlaySceneFixture::TearDown();
    }
    std::unique_ptr<Frame> frame;
};

TEST_F(PlayDrawingTest, SteadyPlayIsDrawnWithoutAllocating) {
    LoadPlayScene();
    StartPlayAndNock(30.0f);
    const Vector2 middle{kWidth * 0.5f, kHeight * 0.5f};
    // Presses in the middle on the first frame, then moves 1.5 pixels across and half a pixel
    // vertically with each frame, so the pointer ends 73.5 and 24.5 pixels away at frame 49. The
    // button is left down for the next phase.
    const auto drag = [&](int i) {
        if (i == 0) Input::FeedPointer(PointerEvent::Down, middle);
        Input::FeedPointer(PointerEvent::Move,
                           middle + Vector2(1.5f * static_cast<float>(i), -0.5f * static_cast<float>(i)));
    };
    struct Phase {
        const char* what;
        std::function<void(int)> input;
    } phases[] = {
        {"waiting", [](int) {}},
        {"drawing the bow in the first-person view", drag},
        {"the arrow in flight with its trail",
         [&](int i) {
             // This release looses the arrow because the phase before ended with the button held.
             // The phases must therefore run in the order of the table.
             if (i == 0) Input::FeedPointer(PointerEvent::Up, middle + Vector2(0, 12));
         }},
        {"aiming in the side view",
         [&](int i) {
             if (i == 0) {
                 UseThirdPersonView();
                 // The shot before has used up the arrow, so play is started and an arrow nocked
                 // again before the drag presses anew.
                 StartPlayAndNock(30.0f);
             }
             drag(i);
         }},
    };
    // The first frames of a phase may upload and size buffers; after that nothing is allocated.
    const auto allocationsIn = [&](const Phase& phase) {
        long allocations = 0;
        for (int i = 0; i < 50; ++i) {
            StepFrame([&] { phase.input(i); });
            // The count is taken around the drawing alone, with the game step and the buffer swap
            // left out. Of the 50 frames the last 35 are added up, from frame 15 on.
            const long before = test::Allocations();
            frame->DrawOnly();
            if (i >= 15) allocations += test::Allocations() - before;
            Gl::Get().window->Swap();
        }
        return allocations;
    };
    // A first shot grows the effect buffers to the longest trail once; steady play is every shot after it.
    allocationsIn(phases[1]);
    // The warm-up is a complete shot: phase 1 draws the bow and phase 2 lets go. Its counts are
    // ignored, and play starts again below so that the measured phases begin with an arrow nocked.
    allocationsIn(phases[2]);
    StartPlayAndNock(30.0f);
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        EXPECT_EQ(allocationsIn(phase), 0);
    }
    // Without a single throw there would have been no flight or trail to draw, and a count of zero
    // would say little.
    EXPECT_GT(events.throws, 0) << "the flight phase should have loosed an arrow";
}

}  // namespace
}  // namespace yc::test
