#pragma once
// Still pictures of meshes for the UI (a shop card's item), drawn once off screen by the renderer and
// shown through an Image. A request returns its sprite at once, sized but without pixels (a plain quad);
// the first frame a renderer starts draws every waiting picture into it, before the UI of that frame.
// Without a renderer (a headless run) the sprites simply stay plain.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"

namespace yc {

class Renderer;

// How a picture is taken: the mesh turned and placed by model, seen straight along +z by a camera that
// frames it whole, with a margin, under light, over an even background.
struct PictureShot {
    Matrix4 model{1.0f};
    Material material;
    Environment light;
    Color background{0, 0, 0, 1};
    int widthPx = 256, heightPx = 160;
    float margin = 0.08f;  // of the picture's height, free around the mesh
};

class MeshPictures {
public:
    static std::shared_ptr<Sprite> Request(std::string name, std::shared_ptr<const Mesh> mesh, const PictureShot& shot);
    // Draws the waiting pictures into their sprites; the renderer calls this with its context current.
    // Pictures whose sprites are gone are skipped.
    static void DrawPending(Renderer& renderer);

private:
    struct Pending {
        std::weak_ptr<Sprite> sprite;
        std::shared_ptr<const Mesh> mesh;
        PictureShot shot;
    };
    static void Draw(Renderer& renderer, const Pending& picture);

    static std::mutex mutex_;
    static std::vector<Pending> pending_;
};

}  // namespace yc
