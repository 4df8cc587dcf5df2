/*
 * Gathers what the loaded scenes show into one draw list and a depth-ordered set of cameras, then
 * has the Renderer draw that list once per planned view. Draw runs the steps in a fixed order:
 * Collect fills list_ and cameras_, PlanViews turns the sorted cameras into views that point at
 * list_, and SameAsLastFrame compares the result with the stored copy in last_. That comparison
 * decides whether a kept picture can replace the drawing. The mesh cache in uploads_ outlives
 * single frames and holds its meshes weakly.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Handheld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeBitmaps.h"
#include "engine/render/SkyEnvironment.h"
#include "engine/render/SpriteRenderer.h"

namespace yc {

namespace {

// How far a vibration shakes the main camera at its start: a perspective camera by this many metres, an
// orthographic one by this fraction of its half height.
constexpr float kShakeMetres = 0.04f;
// An orthographicSize of 5 gives a swing of up to 0.06 units on each axis.
constexpr float kShakeOrthoFraction = 0.012f;
constexpr float kShakeFullSeconds = 0.15f;
// The sky behind an orthographic camera is drawn as a perspective camera with this field of view sees it.
constexpr float kOrthographicSkyFieldOfView = 70.0f;

// Takes position and rotation only, so the transform's scale cannot distort the view.
Matrix4 CameraWorld(const Transform& t) {
    return glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

// A small deterministic wobble that fades over the vibration's shake time.
Vector3 ShakeOffset(const Camera& camera) {
    const float left = Handheld::shakeSecondsLeft();
    if (left <= 0) return Vector3(0.0f);
    const float amplitude = (camera.orthographic ? camera.orthographicSize * kShakeOrthoFraction : kShakeMetres) *
                            Mathf::Clamp01(left / kShakeFullSeconds);
    // The offset depends on the clock alone, with no stored state. The two axes run at different
    // rates, so the path is not a straight line.
    const float t = static_cast<float>(Time::unscaledTime());
    const Vector3 local{std::sin(t * 97.0f), std::sin(t * 113.0f + 1.3f), 0.0f};
    // The wobble has no depth part in camera space; rotating it into world space keeps it in the
    // camera's own image plane.
    return camera.transform().rotation() * (local * amplitude);
}

}  // namespace

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer) {
    ringTexture_ = renderer_.CreateTexture(ShapeBitmaps::Ring());
    crossTexture_ = renderer_.CreateTexture(ShapeBitmaps::Cross());
    cameras_.reserve(8);
    views_.reserve(16);
    last_.views.reserve(16);
}

// The soft disc is borrowed from the renderer, so only the two textures created here are released.
SceneRenderer::~SceneRenderer() {
    for (auto& [mesh, upload] : uploads_) renderer_.Release(upload.handle);
    renderer_.Release(ringTexture_);
    renderer_.Release(crossTexture_);
}

TextureHandle SceneRenderer::SpriteTexture(SpriteShape shape) const {
    switch (shape) {
        case SpriteShape::Circle:
            return renderer_.SoftDiscTexture();
        case SpriteShape::Ring:
            return ringTexture_;
        case SpriteShape::Cross:
            return crossTexture_;
        // A square needs no mask, so it gets the null handle.
        case SpriteShape::Square:
            return {};
    }
    return {};
}

// The cache key is the mesh's address, which can be reused, so the weak pointer's owner is
// compared as well; owner_before works even after the old mesh has expired. Data changed behind
// the same owner is not uploaded again.
MeshHandle SceneRenderer::HandleFor(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = uploads_.try_emplace(mesh.get());
    Upload& upload = it->second;
    if (added) {
        upload = {mesh, renderer_.Upload(*mesh)};
    } else if (upload.mesh.owner_before(mesh) || mesh.owner_before(upload.mesh)) {
        // The last mesh at this address died and a new one took its place: same slot, new data.
        renderer_.Reupload(upload.handle, *mesh);
        // Without the new owner stored, the next lookup would upload the same data again.
        upload.mesh = mesh;
    }
    return upload.handle;
}

void SceneRenderer::ReleaseUnusedMeshes() {
    // The loop header does not advance, because erase already returns the next entry.
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.mesh.expired()) {
            renderer_.Release(it->second.handle);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

// Appends to list_ and cameras_ without clearing them, so Draw can call it for scene after scene.
void SceneRenderer::Collect(Scene& scene) {
    for (const auto& owned : scene.objects()) {
        const GameObject& object = *owned;
        if (object.destroyPending() || !object.activeInHierarchy()) continue;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (auto* mesh = ComponentTypes::As<MeshRenderer>(c)) {
                if (!mesh->isActiveAndEnabled() || !mesh->mesh || mesh->mesh->Empty()) continue;
                list_.AddMesh(HandleFor(mesh->mesh), object.transform().localToWorldMatrix(), mesh->material,
                              mesh->mesh->parts);
            } else if (auto* line = ComponentTypes::As<LineRenderer>(c)) {
                if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
                // A line has one width along its length, the mean of its ends: 0.1 and 0.3 draw as
                // 0.2.
                list_.AddLine(line->points(), (line->startWidth + line->endWidth) * 0.5f, line->color);
            } else if (auto* sprite = ComponentTypes::As<SpriteRenderer>(c)) {
                if (!sprite->isActiveAndEnabled()) continue;
                SpriteDraw draw;
                draw.world = object.transform().localToWorldMatrix();
                draw.billboard = false;
                draw.size = sprite->size;
                draw.color = sprite->color;
                draw.texture = SpriteTexture(sprite->shape);
                draw.sortOrder = sprite->sortingOrder;
                list_.AddSprite(draw);
            } else if (auto* emitter = ComponentTypes::As<ParticleEmitter>(c)) {
                if (!emitter->isActiveAndEnabled() || emitter->AliveCount() == 0) continue;
                ParticleDraw style;
                style.texture = emitter->roundParticles ? renderer_.SoftDiscTexture() : TextureHandle{};
                style.blend = emitter->blend;
                style.velocityStretch = emitter->velocityStretch;
                style.sortOrder = emitter->sortingOrder;
                list_.AddParticles(emitter->Particles(), style);
            } else if (auto* camera = ComponentTypes::As<Camera>(c)) {
                if (camera->isActiveAndEnabled()) cameras_.push_back(camera);
            }
        }
    }
}

void SceneRenderer::Draw(int widthPx, int heightPx) {
    static const UiBatch kNoUi;
    Draw(widthPx, heightPx, kNoUi);
}

void SceneRenderer::Draw(int widthPx, int heightPx, const UiBatch& ui) {
    ReleaseUnusedMeshes();
    list_.Clear();
    cameras_.clear();
    World& world = World::Get();
    world.ForEachScene([&](Scene& scene) { Collect(scene); });
    // Insertion sort: stable, and unlike std::stable_sort it needs no temporary buffer every frame.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    // Kept as a number so that LastCameraCount never needs the camera pointers, which may dangle
    // once Draw has returned.
    cameraCount_ = static_cast<int>(cameras_.size());

    const SkyEnvironment* sky = SkyEnvironment::Active();
    static const Environment kDaylight{};
    const Environment& environment = sky ? sky->environment : kDaylight;
    PlanViews(widthPx, heightPx, sky != nullptr);
    // Called on each Draw, before the picture is considered, because it also stores the frame to
    // compare with next.
    const bool same = SameAsLastFrame(widthPx, heightPx, environment);
    if (same && renderer_.ShowWorldPicture(picture_, ui)) return;
    for (const PlannedView& planned : views_) renderer_.DrawWorld(planned.view, environment, *planned.list);
    // With an unchanging world, the first frame leaves 0 here, the second draws again and keeps a
    // picture, and the third can show it. A changed frame resets it to 0, so an old picture is not
    // shown for a new world.
    picture_ = same && !views_.empty() ? renderer_.KeepWorldPicture() : 0;
}

void SceneRenderer::PlanViews(int widthPx, int heightPx, bool sky) {
    views_.clear();
    // A window of zero height gets aspect 1 instead of a division by zero.
    const float aspect = heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
    const Camera* mainCamera = Camera::main();
    bool first = true;
    for (const Camera* camera : cameras_) {
        Lens lens;
        lens.orthographic = camera->orthographic;
        lens.fieldOfViewDegrees = camera->fieldOfView;
        lens.orthographicSize = camera->orthographicSize;
        lens.nearClip = camera->nearClipPlane;
        lens.farClip = camera->farClipPlane;
        Matrix4 placed = CameraWorld(camera->transform());
        // The offset is already in world space, so it multiplies from the left. Only this local
        // matrix moves; the camera's transform stays as it is.
        if (camera == mainCamera) placed = glm::translate(Matrix4(1.0f), ShakeOffset(*camera)) * placed;
        CameraView view = CameraView::From(placed, lens, aspect);
        // The first camera paints the background; the ones above it only add to the picture.
        view.clear = !first ? CameraClear::DepthOnly : sky ? CameraClear::Sky : CameraClear::SolidColour;
        view.background = camera->backgroundColor;
        if (view.clear == CameraClear::Sky && lens.orthographic) {
            // Every ray of an orthographic camera has the same direction, so its sky would be one flat
            // colour. It gets the sky a perspective camera in its place would see, then draws over it.
            Lens skyLens = lens;
            skyLens.orthographic = false;
            skyLens.fieldOfViewDegrees = kOrthographicSkyFieldOfView;
            CameraView skyView = CameraView::From(placed, skyLens, aspect);
            skyView.clear = CameraClear::Sky;
            // Only the first camera can get here, so two cameras with an orthographic one first
            // give three views: sky, first, second.
            views_.push_back({skyView, &empty_});
            view.clear = CameraClear::DepthOnly;
        }
        views_.push_back({view, &list_});
        first = false;
    }
}

// Views compare their lists by address, and those addresses stay the same between frames, so the
// contents of list_ need their own comparison. It comes last, after the cheaper checks. The stored
// size starts at 0 by 0, so the first frame of a window with a real size counts as changed.
bool SceneRenderer::SameAsLastFrame(int widthPx, int heightPx, const Environment& environment) {
    LastFrame& last = last_;
    const bool same = widthPx == last.widthPx && heightPx == last.heightPx && views_ == last.views &&
                      environment == last.environment && list_ == last.list;
    if (same) return true;
    last.views = views_;
    last.list.CopyFrom(list_);
    last.environment = environment;
    last.widthPx = widthPx;
    last.heightPx = heightPx;
    return false;
}

}  // namespace yc
