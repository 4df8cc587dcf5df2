#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/MeshPictures.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiPrefix.h"
#include "engine/render/gl/EffectsPass.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/PicturePass.h"
#include "engine/render/gl/SkyPass.h"
#include "engine/render/gl/UiPass.h"

namespace yc {

struct Renderer::Impl {
    GpuResources resources;
    SkyPass sky;
    MeshPass meshes;
    EffectsPass effects;
    UiPass ui;
    PicturePass picture;
    std::uint64_t pictures = 0;   // pictures asked for so far
    std::uint64_t kept = 0;       // the number of the one the picture pass holds; 0 when it holds none
    std::uint64_t keeping = 0;    // the number of the one to copy in this frame's DrawUi; 0 for none
    UiPrefix keptUi;              // the UI the kept picture holds over the world
    UiPrefix lastUi;              // the last frame's whole UI
    std::uint32_t uiShown = 0;    // indices of this frame's UI the shown picture already holds
    bool shownThisFrame = false;  // this frame's world is the kept picture
    // The UI that stayed the same over a run of kStillUiFrames frames (0 until one has passed): how much
    // of it a picture may take. Only UI that holds still that long goes into a picture, so UI that changes
    // often costs no world drawn again when it does.
    std::uint32_t stillUi = 0, runShared = 0;
    int runFrames = 0;
    RenderStats stats;
    int width = 0, height = 0;
    bool depthCleared = false;  // nothing drawn since the frame's clear

    Result<> Build() {
        if (Result<> built = sky.Build(); !built) return built;
        if (Result<> built = meshes.Build(); !built) return built;
        if (Result<> built = effects.Build(); !built) return built;
        return ui.Build();
    }
};

namespace {

constexpr int kStillUiFrames = 30;
// The UI goes into a picture only when it covers this many screens: a panel and the dim under it, not a
// HUD's few labels, which are cheap to draw and would cost the world drawn again when they change.
constexpr double kWorthKeepingScreens = 0.5;

Result<> ContextIsRecentEnough() {
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version >= 33) || (!desktop && version >= 30)) return {};
    const char* name = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return Fail(std::string("OpenGL ") + (desktop ? "3.3" : "ES 3.0") + " or newer is needed, the context offers " +
                (name ? name : "an unknown version"));
}

void ReportGlErrors() {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    // GL can hold several error flags; draining them keeps leftovers from being blamed on the next
    // frame.
    while (glGetError() != GL_NO_ERROR) {
    }
    char message[96];
    std::snprintf(message, sizeof message, "GL error 0x%04x during a frame (reported once)", error);
    // The text contains the code, so each distinct GL error is logged once.
    RenderLog::WarningOnce(message);
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create() {
    if (Result<> recent = ContextIsRecentEnough(); !recent) return Fail(recent.Error());
    auto impl = std::make_unique<Impl>();
    if (Result<> built = impl->Build(); !built) return Fail(built.Error());
    // Our triangles wind clockwise seen from the front (see Mesh.h); the projection keeps that on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

// A kept picture may show the old contents of a handle that is replaced or released (and later reused).
MeshHandle Renderer::Upload(const Mesh& mesh) { return impl_->resources.UploadMesh(mesh); }
void Renderer::Reupload(MeshHandle handle, const Mesh& mesh) {
    impl_->kept = 0;
    impl_->resources.ReuploadMesh(handle, mesh);
}
void Renderer::Release(MeshHandle handle) {
    impl_->kept = 0;
    impl_->resources.ReleaseMesh(handle);
}

TextureHandle Renderer::CreateTexture(const Bitmap& pixels, const TextureSettings& s) {
    return impl_->resources.CreateTexture(pixels, s.smooth, s.repeat, s.mipmaps);
}
void Renderer::UpdateTexture(TextureHandle handle, const Bitmap& pixels) {
    impl_->kept = 0;
    impl_->resources.UpdateTexture(handle, pixels);
}
void Renderer::Release(TextureHandle handle) {
    impl_->kept = 0;
    impl_->resources.ReleaseTexture(handle);
}
TextureHandle Renderer::SoftDiscTexture() const { return impl_->resources.SoftDisc(); }

const RenderStats& Renderer::Stats() const { return impl_->stats; }

void Renderer::BeginFrame(int widthPx, int heightPx) {
    MeshPictures::DrawPending(*this);  // nothing to do once the UI's pictures are made
    ReportGlErrors();
    impl_->stats = {};
    impl_->width = widthPx;
    impl_->height = heightPx;
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl_->depthCleared = true;
    impl_->keeping = 0;
    impl_->uiShown = 0;
    impl_->shownThisFrame = false;
}

void Renderer::DrawWorld(const CameraView& view, const Environment& environment, const DrawList& list) {
    Impl& r = *impl_;
    const Rect& v = view.viewport;
    // Edges are rounded rather than sizes, so neighbouring cameras share a border: at width 1001 a
    // left half ends at 501 and the right half starts at 501.
    const int x0 = static_cast<int>(std::lround(v.x * r.width)), y0 = static_cast<int>(std::lround(v.y * r.height));
    const int x1 = static_cast<int>(std::lround(v.xMax() * r.width));
    const int y1 = static_cast<int>(std::lround(v.yMax() * r.height));
    // Returning here leaves depthCleared set for the next camera.
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // Clears obey the scissor, not the viewport: keep them inside this camera's part of the window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    // The frame's own clear already left the depth clean for the first camera.
    const bool depthClean = r.depthCleared;
    // Dropped even when this camera clears nothing, since its draws may leave depth behind.
    r.depthCleared = false;
    switch (view.clear) {
        case CameraClear::Sky:
            if (!depthClean) glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColour:
            glClearColor(view.background.r, view.background.g, view.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            if (!depthClean) glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    r.meshes.DrawOpaque(view, environment, list, r.resources, r.stats);
    // Drawn before the blended meshes, which need the background already in place to mix with it.
    if (view.clear == CameraClear::Sky) r.sky.Draw(view, environment, r.stats);
    r.meshes.DrawBlended(view, environment, list, r.resources, r.stats);
    r.effects.Draw(view, list, r.resources, r.stats);
    glViewport(0, 0, r.width, r.height);
}

std::uint64_t Renderer::KeepWorldPicture() {
    Impl& r = *impl_;
    r.keeping = ++r.pictures;
    return r.keeping;
}

bool Renderer::ShowWorldPicture(std::uint64_t picture, const UiBatch& ui) {
    Impl& r = *impl_;
    if (picture == 0 || picture != r.kept || !r.keptUi.Begins(ui) || !r.picture.Show(r.width, r.height, r.stats))
        return false;
    r.depthCleared = false;
    r.uiShown = r.keptUi.IndexCount();
    r.shownThisFrame = true;
    return true;
}

Bitmap Renderer::DrawOffscreen(int widthPx, int heightPx, const CameraView& view, const Environment& environment,
                               const DrawList& list) {
    std::optional<RenderTexture> target = RenderTexture::Create(widthPx, heightPx);
    if (!target) {
        RenderLog::WarningOnce("an off-screen picture could not be made: the driver refused its target");
        return {};
    }
    Impl& r = *impl_;
    const int width = r.width, height = r.height;
    target->Bind();
    r.width = widthPx;
    r.height = heightPx;
    r.depthCleared = false;  // the target starts with nothing: the camera's own clear must run
    DrawWorld(view, environment, list);
    Bitmap pixels = target->Read();
    RenderTexture::Unbind();
    r.width = width;
    r.height = height;
    glViewport(0, 0, width, height);
    return pixels;
}

void Renderer::DrawUi(const UiBatch& batch, GlyphAtlas* atlas) {
    Impl& r = *impl_;
    const auto total = static_cast<std::uint32_t>(batch.Indices().size());
    const std::uint32_t shared = r.lastUi.SharedIndexCount(batch);
    r.stillUi = std::min(r.stillUi, shared);  // what changed is no longer still
    r.runShared = r.runFrames == 0 ? shared : std::min(r.runShared, shared);
    if (++r.runFrames == kStillUiFrames) {
        r.stillUi = r.runShared;
        r.runFrames = 0;
    }
    // A new picture holds the world alone; one shown is taken again with the UI over it once that UI has
    // held still (a panel under a count-down), so it is not drawn again either. Where the UI it holds
    // changes after all, the frame draws the world again.
    if (!r.keeping && r.shownThisFrame && r.stillUi > r.uiShown && r.stillUi <= shared &&
        UiPrefix::Area(batch, r.uiShown, r.stillUi) >= kWorthKeepingScreens * r.width * r.height)
        r.keeping = r.kept;
    const std::uint32_t keepAt = r.keeping && r.shownThisFrame ? r.stillUi : r.uiShown;
    const bool drawing = r.ui.Begin(batch, atlas, r.width, r.height, r.resources);
    if (drawing) r.ui.DrawRange(batch, r.uiShown, keepAt, r.resources, r.stats);
    if (r.keeping) {
        r.kept = r.picture.Keep(r.width, r.height) ? r.keeping : 0;
        r.keptUi.Take(batch, r.kept ? keepAt : 0);
        r.keeping = 0;
    }
    if (drawing) {
        r.ui.DrawRange(batch, keepAt, total, r.resources, r.stats);
        r.ui.End();
    }
    r.lastUi.Take(batch, total);
}

}  // namespace yc
