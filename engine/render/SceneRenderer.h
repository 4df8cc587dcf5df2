#pragma once
// Draws the loaded scenes: every enabled camera, lowest depth first, sees the mesh renderers, lines,
// sprites and particle emitters of the active objects, under the scene's SkyEnvironment. It reads the
// scene and never changes it, so the same scene runs headless without one.
//
// Meshes are uploaded the first time a renderer shows them and kept by mesh identity; a mesh that no
// renderer holds any more has its GPU copy released. The draw list is kept between frames, so steady play
// allocates nothing here.
//
// A frame that would draw just what the last one drew (the same draws under the same cameras and sky, at the
// same size: a paused game under its end panel, a still view between shots) shows the picture kept from the
// last one instead, with as much of the UI over it as stayed the same; the picture is kept on the second
// such frame, so a world in motion copies nothing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/UiBatch.h"

namespace yc {

class Camera;
class Mesh;
class Renderer;
class Scene;
enum class SpriteShape;

class SceneRenderer {
public:
    // The renderer must outlive this object.
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Call between Renderer::BeginFrame and the UI pass. widthPx and heightPx are the window's; ui is the
    // batch Renderer::DrawUi draws over the world this frame (a kept picture may hold the start of it).
    void Draw(int widthPx, int heightPx, const UiBatch& ui);
    void Draw(int widthPx, int heightPx);  // with no UI over it

    // What the last Draw collected (for tests and budgets).
    const DrawList& LastDrawList() const { return list_; }
    int LastCameraCount() const { return cameraCount_; }
    std::size_t UploadedMeshCount() const { return uploads_.size(); }
    // Gives back the GPU copies of meshes whose last renderer is gone. Draw calls it once a frame.
    void ReleaseUnusedMeshes();

private:
    struct Upload {
        std::weak_ptr<const Mesh> mesh;
        MeshHandle handle;
    };
    MeshHandle HandleFor(const std::shared_ptr<const Mesh>& mesh);
    void Collect(Scene& scene);
    // The cameras' views, in drawing order, each with the list it draws (an orthographic camera's sky first).
    void PlanViews(int widthPx, int heightPx, bool sky);
    // Whether this frame draws what the last one drew; keeps this frame's plan for the next one.
    bool SameAsLastFrame(int widthPx, int heightPx, const Environment& environment);
    TextureHandle SpriteTexture(SpriteShape shape) const;

    Renderer& renderer_;
    DrawList list_;
    DrawList empty_;  // for passes that draw only the sky
    std::vector<Camera*> cameras_;
    struct PlannedView {
        CameraView view;
        const DrawList* list = nullptr;
        bool operator==(const PlannedView&) const = default;
    };
    std::vector<PlannedView> views_;
    // The last frame drawn, and the picture kept of it (0: none).
    struct LastFrame {
        std::vector<PlannedView> views;
        DrawList list;
        Environment environment;
        int widthPx = 0, heightPx = 0;
    } last_;
    std::uint64_t picture_ = 0;
    std::unordered_map<const Mesh*, Upload> uploads_;
    TextureHandle ringTexture_{}, crossTexture_{};
    int cameraCount_ = 0;
};

}  // namespace yc
