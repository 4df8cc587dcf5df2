#pragma once
// Draws frames with OpenGL from plain data: uploaded meshes, per-camera draw lists and UI batches.
//
// A frame is BeginFrame, then DrawWorld once per camera (in camera order), then DrawUi, then the window's
// Swap. Meshes and textures are uploaded once and drawn by handle; a handle to a released resource draws
// nothing. Textures keep the Bitmap's row order: UI coordinates run down from its top row, mesh and sprite
// coordinates up from its bottom row.
//
// Everything here needs the GL context the renderer was created under to be current on the calling thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/UiBatch.h"

namespace yc {

struct TextureSettings {
    bool smooth = true;    // linear filtering; false keeps hard texel edges
    bool repeat = false;   // wrap coordinates outside [0, 1] instead of clamping
    bool mipmaps = false;  // for textures seen small and far away
};

class Renderer {
public:
    // Needs a current GL 3.3 core (or GLES 3.0) context, e.g. the Window's. Fails, with the reason, when the
    // context is too old or our shaders do not build on it.
    static Result<std::unique_ptr<Renderer>> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Copies the mesh to the GPU; the Mesh may be dropped afterwards.
    MeshHandle Upload(const Mesh& mesh);
    // Replaces a mesh's data in place; draws naming the handle show the new data.
    void Reupload(MeshHandle handle, const Mesh& mesh);
    void Release(MeshHandle handle);

    TextureHandle CreateTexture(const Bitmap& pixels, const TextureSettings& settings = {});
    void UpdateTexture(TextureHandle handle, const Bitmap& pixels);
    void Release(TextureHandle handle);
    // A white round dot with a soft rim, 64 pixels across: trajectory dots, snow, sparks.
    TextureHandle SoftDiscTexture() const;

    // Starts a frame on a window of this many pixels: clears it to black and resets Stats.
    void BeginFrame(int widthPx, int heightPx);
    // Clears the camera's viewport as it asks, then draws the sky, the opaque meshes, the blended meshes and
    // the lines, sprites and particles.
    void DrawWorld(const CameraView& view, const Environment& environment, const DrawList& list);
    // Draws the UI over everything. Untextured quads and text sample atlas (uploading its new glyphs);
    // atlas may be null when there is no text.
    void DrawUi(const UiBatch& batch, GlyphAtlas* atlas);

    // The window as this frame's DrawWorld calls left it, kept to stand in for the world on a later frame
    // that would draw the same. KeepWorldPicture asks for it and returns its number; DrawUi copies it. While
    // it is shown, DrawUi takes it again with the start of the UI over it once that has held still for half
    // a second.
    // ShowWorldPicture(picture, ui), in place of the world (right after BeginFrame), puts the picture back
    // when ui, the batch DrawUi is to draw this frame, begins with the UI the picture holds, and DrawUi then
    // draws only the rest. It is false, drawing nothing, when ui begins otherwise or the picture is gone:
    // another was kept, the window's size changed, or a mesh or texture it may show was replaced or released.
    std::uint64_t KeepWorldPicture();
    bool ShowWorldPicture(std::uint64_t picture, const UiBatch& ui);

    // Draws one camera's view into a picture of its own, away from the window and its frame; empty when
    // the driver cannot make the target. Call it outside a frame (MeshPictures does, before one starts).
    Bitmap DrawOffscreen(int widthPx, int heightPx, const CameraView& view, const Environment& environment,
                         const DrawList& list);

    const RenderStats& Stats() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace yc
