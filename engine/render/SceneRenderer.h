#pragma once
// Draws the loaded scenes: every enabled camera, lowest depth first, sees the mesh renderers, lines,
// sprites and particle emitters of the active objects, under the scene's SkyEnvironment. It reads the
// scene and never changes it, so the same scene runs headless without one.
//
// Meshes are uploaded the first time a renderer shows them and kept by mesh identity; a mesh that no
// renderer holds any more has its GPU copy released. The draw list is kept between frames, so steady play
// allocates nothing here.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshHandle.h"
#include "engine/render/TextureHandle.h"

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

    // Call between Renderer::BeginFrame and the UI pass. widthPx and heightPx are the window's.
    void Draw(int widthPx, int heightPx);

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
    TextureHandle SpriteTexture(SpriteShape shape) const;

    Renderer& renderer_;
    DrawList list_;
    DrawList empty_;  // for passes that draw only the sky
    std::vector<Camera*> cameras_;
    std::unordered_map<const Mesh*, Upload> uploads_;
    TextureHandle ringTexture_{}, crossTexture_{};
    int cameraCount_ = 0;
};

}  // namespace yc
