/*
 * Loads a play scene into a fresh engine with its own data folder and store, and shoots arrows in
 * it through pointer input. A listener placed in each loaded scene copies the arrow events into
 * the fixture, where the waiting and aiming helpers read them. AimAt searches for a drag by
 * playing whole trial shots through CrossingHeight, so anything a trial depends on must be set in
 * the layout or the scene builder, not in a scene already loaded.
 */
#include "tests/support/PlaySceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/player/EngineSystems.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/match/SceneTable.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc::test {
namespace {

// Listens to the class-wide arrow events for the fixture.
class EventListener : public Behaviour {
public:
    // Set by LoadPlayScene right after AddComponent. The handlers use it unchecked, so no arrow
    // event may come earlier.
    ArrowEvents* into = nullptr;
    void OnEnable() override {
        Arrow::OnThrow.Subscribe(this, &EventListener::Thrown);
        Arrow::OnHit.Subscribe(this, &EventListener::Hit);
        Arrow::OnFail.Subscribe(this, &EventListener::Failed);
    }
    // The events belong to the Arrow class and outlast a scene, so a listener left subscribed
    // could be called after its scene is gone.
    void OnDisable() override {
        Arrow::OnThrow.Unsubscribe(this, &EventListener::Thrown);
        Arrow::OnHit.Unsubscribe(this, &EventListener::Hit);
        Arrow::OnFail.Unsubscribe(this, &EventListener::Failed);
    }
    void Thrown() { ++into->throws; }
    void Hit(int score, float) {
        ++into->hits;
        into->scores.push_back(score);
    }
    void Failed() { ++into->fails; }
};

}  // namespace

void PlaySceneFixture::SetUp() {
    EngineFixture::SetUp();
    data = std::make_unique<TempDir>("play");
    Application::SetPersistentDataPath(data->path());
    (void)PlayerPrefs::Open(data->path() / "settings.db");
    // A player who has been to the shop: the bow and arrow every player owns are equipped.
    PlayerPrefs::SetInt(PrefKeys::kUseBow, 1);
    PlayerPrefs::SetInt(PrefKeys::kUseArrow, 1);
    GameManager::ResetForTests();
    GameManager::Instance().Selected_Level = 1;
    EngineSystems::Install(true);
}

// The reverse of SetUp where it matters: the world is emptied while the systems and the store
// still exist, and the store is closed before the folder that holds it is released.
void PlaySceneFixture::TearDown() {
    EngineFixture::TearDown();
    EngineSystems::Uninstall();
    PlayerPrefs::Close();
    data.reset();
}

void PlaySceneFixture::LoadPlayScene(const std::function<void(Scene&)>& builder) {
    BuildScene(
        [&](Scene& s) {
            // A builder passed in wins and leaves parts untouched; next comes the one a derived
            // fixture installed, then the plain play scene.
            if (builder)
                builder(s);
            else
                parts = sceneBuilder ? sceneBuilder(s, layout) : PlayScene::Build(s, layout);
            s.CreateGameObject("ArrowEventListener").AddComponent<EventListener>().into = &events;
        },
        std::string(SceneTable::Name(SceneId::Level)), SceneTable::Index(SceneId::Level));
    StepFrames(1);
}

void PlaySceneFixture::StartPlayAndNock(float lifeTime) {
    GameController::data->StartPlay();
    Shooter::shooterr->SpawnArrow(layout.bowPosition, lifeTime);
}

void PlaySceneFixture::UseThirdPersonView() {
    // Switches only out of first person, so a second call does not flip the view back.
    if (GameController::data->fpvMode) GameController::data->SwitchViewMode();
}

static Vector2 Pixels(Vector2 viewport) {
    return {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height())};
}

void PlaySceneFixture::Press(Vector2 viewport) {
    StepFrame([&] { Input::FeedPointer(PointerEvent::Down, Pixels(viewport)); });
}

void PlaySceneFixture::MoveTo(Vector2 viewport) {
    StepFrame([&] { Input::FeedPointer(PointerEvent::Move, Pixels(viewport)); });
}

void PlaySceneFixture::Release(Vector2 viewport) {
    StepFrame([&] { Input::FeedPointer(PointerEvent::Up, Pixels(viewport)); });
}

void PlaySceneFixture::Drag(Vector2 from, Vector2 to, int holdFrames) {
    Press(from);
    // The last move already reaches the end point, so the release adds no motion. With 6 hold
    // frames the whole drag takes 8 frames, counting press and release.
    for (int i = 1; i <= holdFrames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / holdFrames));
    Release(to);
}

bool PlaySceneFixture::RunUntilOutcome(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (events.hits + events.fails > 0) return true;
        StepFrames(1);
    }
    // Catches an outcome that came in the very last frame.
    return events.hits + events.fails > 0;
}

void PlaySceneFixture::StepGameSeconds(float seconds) {
    // The microsecond of slack keeps rounding in the summed frame times from costing an extra
    // frame.
    const double until = Time::time() + seconds - 1e-6;
    while (Time::time() < until) StepFrames(1);
}

void PlaySceneFixture::ShootDrag(Vector2 drag) {
    const Vector2 centre{0.5f, 0.5f};
    Drag(centre, centre + drag, 6);
}

// Shoots one trial in a newly loaded scene, so no trial inherits anything from the one before. The
// result is the height at which the tip passes the target's face, or its last height if it never
// gets there; lastCrossingSeconds receives the flight time.
float PlaySceneFixture::CrossingHeight(Vector2 drag) {
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    events = {};
    ShootDrag(drag);
    const double released = Time::time();
    const float faceX = layout.targetPosition.x + 0.15f;
    // The tip meets the rings first; it rides higher or lower than the middle as the arrow is tilted.
    const Transform* tip = Shooter::shooterr->currentArrow->transform().Find("Body/Tip");
    Vector3 last = tip->position();
    for (int i = 0; i < 600; ++i) {
        const Vector3 now = tip->position();
        lastCrossingSeconds = static_cast<float>(Time::time() - released);
        if (now.x <= faceX) {
            // Without a sample in front of the face, or without movement in x, there is nothing to
            // interpolate, and the division below could be by zero.
            if (last.x <= faceX || last.x == now.x) return now.y;
            // The share of the frame flown before the crossing. With the face at 1.0 and the tip
            // going from 1.3 to 0.9, t is 0.75: heights 2.0 and 1.8 give 1.85, and a quarter of
            // the frame comes off the time.
            const float t = (last.x - faceX) / (last.x - now.x);
            lastCrossingSeconds -= (1.0f - t) * Time::deltaTime();
            return last.y + (now.y - last.y) * t;
        }
        if (events.hits + events.fails > 0 && now == last) return now.y;  // stopped short
        last = now;
        StepFrames(1);
    }
    return last.y;
}

Vector2 PlaySceneFixture::AimAt(float heightOffset, float pull) {
    const float wanted = layout.targetPosition.y + heightOffset;
    // Dragging down aims higher: the crossing height falls as the vertical drag grows.
    float lo = -0.35f, hi = 0.1f;
    // Each pass halves the range: the first tries -0.125 and, if that flies too high, goes on
    // between -0.125 and 0.1. After 22 passes the 0.45 span is down to about 0.0000001. A height
    // out of reach ends at one edge of the range.
    for (int i = 0; i < 22; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (CrossingHeight({pull, mid}) > wanted)
            lo = mid;
        else
            hi = mid;
    }
    // The trials used up their arrows, so the caller gets a new scene with one nocked and no
    // events, ready for the returned drag.
    LoadPlayScene();
    StartPlayAndNock();
    UseThirdPersonView();
    events = {};
    return {pull, 0.5f * (lo + hi)};
}

float PlaySceneFixture::RingHeight(int score) const {
    // The middle of a ring's band, with ten bands of equal width: score 10 lies at 0.05 of the
    // radius, score 1 at 0.95.
    return layout.targetRadius * (10.5f - static_cast<float>(score)) / 10.0f;
}

}  // namespace yc::test
