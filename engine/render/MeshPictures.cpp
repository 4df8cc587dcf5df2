/*
 * Turns meshes into sprite pictures in two steps. Request returns the sprite at once and puts the
 * mesh and shot in a queue; DrawPending, which has the Renderer, later takes the whole queue and
 * fills the pixels. The queue is static and guarded by mutex_, and it refers to sprites weakly, so
 * one that nobody holds any more is skipped.
 */
#include "engine/render/MeshPictures.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace yc {

std::mutex MeshPictures::mutex_;
std::vector<MeshPictures::Pending> MeshPictures::pending_;

namespace {

// The mesh's box once placed by model, in the world.
Mesh::Box PlacedBounds(const Mesh& mesh, const Matrix4& model) {
    const Mesh::Box local = mesh.Bounds();
    // Starts inside out so that the first corner sets both ends. All eight corners are tried
    // because a rotation can make any of them the extreme; the bits of corner choose them, so 5 is
    // max x, min y, max z.
    Mesh::Box placed{Vector3(1e30f), Vector3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                        corner & 4 ? local.max.z : local.min.z};
        const Vector3 world = Vector3(model * Vector4(p, 1));
        placed.min = glm::min(placed.min, world);
        placed.max = glm::max(placed.max, world);
    }
    return placed;
}

// A camera looking along +z at the whole box, the box's larger side filling the picture but for the margin.
CameraView Framing(const Mesh::Box& box, const PictureShot& shot) {
    const float aspect = static_cast<float>(shot.widthPx) / static_cast<float>(shot.heightPx);
    const Vector3 size = box.max - box.min, centre = (box.max + box.min) * 0.5f;
    Lens lens;
    lens.orthographic = true;
    // The size is half the visible height, so the width is divided by aspect to compare. A box 4
    // wide and 1 high at aspect 2 with margin 0.1 gives max(0.5, 1) / 0.8 = 1.25; margin must stay
    // below 0.5.
    lens.orthographicSize = std::max(size.y * 0.5f, size.x * 0.5f / aspect) / (1.0f - 2.0f * shot.margin);
    lens.nearClip = 0.01f;
    lens.farClip = size.z + 2.0f;
    // One unit in front of the box, so its depth spans 1 to size.z + 1, inside the clip range.
    const Matrix4 camera = glm::translate(Matrix4(1.0f), {centre.x, centre.y, box.min.z - 1.0f});
    CameraView view = CameraView::From(camera, lens, aspect);
    view.clear = CameraClear::SolidColour;
    view.background = shot.background;
    return view;
}

void FillPlain(Sprite& sprite, Color background) {
    sprite.pixels.assign(static_cast<std::size_t>(sprite.pixelSize.x * sprite.pixelSize.y), background);
}

}  // namespace

std::shared_ptr<Sprite> MeshPictures::Request(std::string name, std::shared_ptr<const Mesh> mesh,
                                              const PictureShot& shot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->pixelSize = {static_cast<float>(shot.widthPx), static_cast<float>(shot.heightPx)};
    if (!mesh || mesh->Empty()) {
        FillPlain(*sprite, shot.background);
        return sprite;
    }
    const std::lock_guard lock(mutex_);
    pending_.push_back({sprite, std::move(mesh), shot});
    return sprite;
}

void MeshPictures::DrawPending(Renderer& renderer) {
    std::vector<Pending> waiting;
    {
        const std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        // Swapping keeps the lock short: Request can queue more while these are drawn, and those
        // wait for the next call.
        waiting.swap(pending_);
    }
    for (const Pending& picture : waiting) Draw(renderer, picture);
}

void MeshPictures::Draw(Renderer& renderer, const Pending& picture) {
    const std::shared_ptr<Sprite> sprite = picture.sprite.lock();
    if (!sprite) return;
    const PictureShot& shot = picture.shot;
    DrawList list;
    const MeshHandle mesh = renderer.Upload(*picture.mesh);
    list.AddMesh(mesh, shot.model, shot.material);
    const Bitmap pixels = renderer.DrawOffscreen(
        shot.widthPx, shot.heightPx, Framing(PlacedBounds(*picture.mesh, shot.model), shot), shot.light, list);
    renderer.Release(mesh);
    if (pixels.Empty()) {
        FillPlain(*sprite, shot.background);  // the target was refused: the picture's frame, not a white box
        return;
    }
    // Sprites keep their rows bottom first.
    std::vector<Color> colours(static_cast<std::size_t>(shot.widthPx) * static_cast<std::size_t>(shot.heightPx));
    for (int y = 0; y < shot.heightPx; ++y)
        for (int x = 0; x < shot.widthPx; ++x) {
            // With a height of 4, y = 0 reads row 3.
            const Color32 c = pixels.Pixel(x, shot.heightPx - 1 - y);
            colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.widthPx) +
                    static_cast<std::size_t>(x)] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
        }
    sprite->pixels = std::move(colours);
}

}  // namespace yc
