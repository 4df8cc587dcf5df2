// Trigger enters: once per overlap, on both sides, nearest first along a fast body's
// path, and safe when callbacks stop, destroy or create things.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace yc {
namespace {

using test::MakeObject;
using test::TriggerRecorder;
using Log = std::vector<std::string>;

class TriggerTest : public test::PhysicsFixture {
protected:
    // An arrow-like body: a small trigger sphere with no gravity, flying at `velocity`.
    Rigidbody& MakeArrow(Scene& s, const Vector3& position,
                         CollisionDetectionMode mode = CollisionDetectionMode::Continuous) {
        GameObject& o = MakeObject(s, "arrow", position);
        SphereCollider& tip = o.AddComponent<SphereCollider>();
        tip.radius = 0.02f;
        tip.isTrigger = true;
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.collisionDetectionMode = mode;
        arrowLog_ = &o.AddComponent<TriggerRecorder>();
        arrowLog_->log = &log_;
        return rb;
    }
    // A ring: a static disc 0.05 thick facing the x axis, named by its score.
    CylinderCollider& MakeRing(Scene& s, const std::string& score, float x, float radius, Transform* parent = nullptr) {
        GameObject& o = MakeObject(s, score, {x, 0, 0}, parent);
        CylinderCollider& ring = o.AddComponent<CylinderCollider>();
        ring.radius = radius;
        ring.height = 0.05f;
        ring.direction = 0;
        o.AddComponent<TriggerRecorder>().log = &ringLog_;
        return ring;
    }
    // Rings 1, 5 and 10 stacked along x, the smaller ones in front (nearer +x); either
    // static, or parts of one kinematic body as a moving target would be.
    void MakeTarget(Scene& s, bool onKinematicBody = false) {
        Transform* parent = nullptr;
        if (onKinematicBody) {
            GameObject& assembly = MakeObject(s, "assembly", {0, 0, 0});
            assembly.AddComponent<Rigidbody>().SetIsKinematic(true);
            parent = &assembly.transform();
        }
        MakeRing(s, "1", 0.0f, 1.0f, parent);
        MakeRing(s, "5", 0.1f, 0.6f, parent);
        MakeRing(s, "10", 0.2f, 0.2f, parent);
    }

    Log log_, ringLog_;
    TriggerRecorder* arrowLog_ = nullptr;
};

TEST_F(TriggerTest, AFastBodyMeetsAThinDiscBetweenTwoSteps) {
    struct Case {
        CollisionDetectionMode mode;
        std::size_t enters;
    } cases[] = {
        {CollisionDetectionMode::Continuous, 1},
        {CollisionDetectionMode::Discrete, 0},  // 0.9 m a step: neither pose touches the disc
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == CollisionDetectionMode::Continuous ? "continuous" : "discrete");
        World::Get().Reset();
        log_.clear();
        ringLog_.clear();
        Rigidbody* arrow = nullptr;
        BuildScene([&](Scene& s) {
            MakeRing(s, "ring", 0.0f, 0.5f);
            arrow = &MakeArrow(s, {0.45f, 0, 0}, c.mode);
        });
        arrow->SetVelocity({-45, 0, 0});
        Steps(5);
        EXPECT_LT(arrow->transform().position().x, -3.0f) << "a trigger flies on";
        EXPECT_EQ(log_.size(), c.enters);
        EXPECT_EQ(ringLog_.size(), c.enters);
        if (c.enters) {
            EXPECT_EQ(log_[0], "arrow<ring");
            EXPECT_EQ(ringLog_[0], "ring<arrow");
        }
    }
}

TEST_F(TriggerTest, StackedRingsAreMetNearestFirst) {
    struct Case {
        float height;  // where the arrow crosses the target
        Log want;
    } cases[] = {
        {0.0f, {"arrow<10", "arrow<5", "arrow<1"}},  // the centre: the smallest ring first
        {0.4f, {"arrow<5", "arrow<1"}},
        {0.8f, {"arrow<1"}},  // the outer band touches only the largest
    };
    for (const bool onKinematicBody : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "height " << c.height << (onKinematicBody ? ", kinematic target" : ""));
            World::Get().Reset();
            log_.clear();
            Rigidbody* arrow = nullptr;
            BuildScene([&](Scene& s) {
                MakeTarget(s, onKinematicBody);
                arrow = &MakeArrow(s, {1.3f, c.height, 0});  // every ring lies inside one step
            });
            arrow->SetVelocity({-45, 0, 0});
            Steps(4);
            EXPECT_EQ(log_, c.want);
        }
}

TEST_F(TriggerTest, StoppingInACallbackPlacesTheBodyAtTheContactAndEndsItsStep) {
    Rigidbody* arrow = nullptr;
    BuildScene([&](Scene& s) {
        MakeTarget(s);
        arrow = &MakeArrow(s, {1.3f, 0, 0});
    });
    Vector3 heardAt(0.0f);
    arrowLog_->then = [&](Collider&) {
        heardAt = arrow->transform().position();
        arrow->SetIsKinematic(true);  // as the arrow sticks in what it hits
    };
    arrow->SetVelocity({-45, 0, 0});
    Steps(6);
    EXPECT_EQ(log_, (Log{"arrow<10"})) << "the rings behind were never reached";
    EXPECT_EQ(ringLog_, (Log{"10<arrow"}));
    // Ring 10's front face is at x = 0.225; the tip's radius is 0.02.
    EXPECT_NEAR(heardAt.x, 0.245f, 0.005f) << "placed at the contact before the callback";
    EXPECT_EQ(arrow->transform().position(), heardAt) << "and stays there";
    EXPECT_TRUE(arrow->IsSleeping());
}

TEST_F(TriggerTest, AnOverlapEntersOnceUntilItEndsAndReachesEveryListener) {
    // A body with a trigger on a child: the child's object and the body's object both hear.
    Rigidbody* body = nullptr;
    Log bodyLog, tipLog, zoneLog, quietLog;
    BuildScene([&](Scene& s) {
        GameObject& zone = MakeObject(s, "zone", {0, 0, 0});
        zone.AddComponent<BoxCollider>().size = {1, 1, 1};
        zone.AddComponent<TriggerRecorder>().log = &zoneLog;
        TriggerRecorder& off = zone.AddComponent<TriggerRecorder>();
        off.log = &quietLog;
        off.SetEnabled(false);

        GameObject& holder = MakeObject(s, "holder", {3, 0, 0});
        body = &holder.AddComponent<Rigidbody>();
        body->useGravity = false;
        holder.AddComponent<TriggerRecorder>().log = &bodyLog;
        holder.AddComponent<TriggerRecorder>().log = &bodyLog;
        // A first part of the same body that passes beside the zone: contacts name the right part.
        GameObject& tail = MakeObject(s, "tail", {3, 0, 2}, &holder.transform());
        tail.AddComponent<SphereCollider>().isTrigger = true;
        tail.AddComponent<TriggerRecorder>().log = &quietLog;
        GameObject& tip = MakeObject(s, "tip", {2, 0, 0}, &holder.transform());
        SphereCollider& sphere = tip.AddComponent<SphereCollider>();
        sphere.radius = 0.2f;
        sphere.isTrigger = true;
        tip.AddComponent<TriggerRecorder>().log = &tipLog;
    });
    body->SetVelocity({-5, 0, 0});  // the tip crosses the zone from x = 2 to x = -0.5 and out
    Steps(60);
    EXPECT_EQ(bodyLog, (Log{"holder<zone", "holder<zone"})) << "each behaviour of the body's object";
    EXPECT_EQ(tipLog, (Log{"tip<zone"}));
    EXPECT_EQ(zoneLog, (Log{"zone<tip"})) << "the other side hears the collider, not the body";
    EXPECT_TRUE(quietLog.empty()) << "disabled behaviours and parts that touched nothing hear nothing";

    body->SetVelocity({5, 0, 0});  // back through: a new overlap
    Steps(60);
    EXPECT_EQ(tipLog, (Log{"tip<zone", "tip<zone"}));
}

TEST_F(TriggerTest, StaticTriggersMoveWithTheirParents) {
    GameObject* assembly = nullptr;
    BuildScene([&](Scene& s) {
        assembly = &MakeObject(s, "assembly", {5, 0, 0});
        GameObject& ring = MakeObject(s, "ring", {5, 0, 0}, &assembly->transform());
        ring.AddComponent<BoxCollider>().isTrigger = true;
        MakeArrow(s, {0, 0, 0}).SetIsKinematic(true);  // a stuck arrow waits
    });
    Steps(3);
    EXPECT_TRUE(log_.empty());
    for (int i = 0; i < 10; ++i) {
        assembly->transform().Translate({-0.5f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(log_, (Log{"arrow<ring"}));
}

TEST_F(TriggerTest, AStuckArrowMovesWithItsTargetWithoutEnteringAgainYetMeetsWhatItIsCarriedInto) {
    GameObject* assembly = nullptr;
    Rigidbody* arrow = nullptr;
    BuildScene([&](Scene& s) {
        assembly = &MakeObject(s, "assembly", {0, 0, 0});
        MakeTarget(s);
        for (const char* score : {"1", "5", "10"})
            GameObject::Find(score)->transform().SetParent(&assembly->transform());
        arrow = &MakeArrow(s, {0.2f, 0, 0});
        arrow->SetIsKinematic(true);  // stuck in the gold
        arrow->transform().SetParent(&assembly->transform(), true);
        GameObject& wall = MakeObject(s, "wall", {0, 3, 0});
        wall.AddComponent<BoxCollider>().isTrigger = true;
    });
    Steps(3);
    ASSERT_EQ(log_, (Log{"arrow<10"}));
    log_.clear();
    // The target sweeps up and down many times: its rings carry the arrow and are never met again.
    for (int i = 0; i < 120; ++i) {
        assembly->transform().SetPosition({0, 0.8f * std::sin(i * 0.3f), 0});
        Steps(1);
    }
    assembly->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(log_.empty());
    // Carried up into the wall, the arrow meets it, once.
    for (int i = 0; i < 20; ++i) {
        assembly->transform().Translate({0, 0.15f, 0});
        Steps(1);
    }
    EXPECT_EQ(log_, (Log{"arrow<wall"}));
}

TEST_F(TriggerTest, CallbacksMayDestroyDeactivateOrCreate) {
    struct Case {
        const char* what;
        std::function<void(Collider& ring, Rigidbody& arrow, Scene& scene)> act;
        Log wantRings;  // what the rings heard
    };
    Scene* scene = nullptr;
    const Case cases[] = {
        // A ring marked for destruction hears nothing more; the arrow flies on to the others.
        {"destroy the ring",
         [](Collider& ring, Rigidbody&, Scene&) { Destroy(ring.gameObject()); },
         {"5<arrow", "1<arrow"}},
        {"destroy the ring now",
         [](Collider& ring, Rigidbody&, Scene&) { World::Get().DestroyImmediate(ring.gameObject()); },
         {"5<arrow", "1<arrow"}},
        {"destroy the arrow now",
         [](Collider&, Rigidbody& arrow, Scene&) { World::Get().DestroyImmediate(arrow.gameObject()); },
         {}},
        {"deactivate the arrow",
         [](Collider&, Rigidbody& arrow, Scene&) { arrow.gameObject().SetActive(false); },
         {"10<arrow"}},
        {"disable its rigidbody", [](Collider&, Rigidbody& arrow, Scene&) { arrow.SetEnabled(false); }, {"10<arrow"}},
        {"leave a copy in the ring",
         [](Collider&, Rigidbody& arrow, Scene& s) {
             GameObject& dummy = MakeObject(s, "dummy", arrow.transform().position());
             SphereCollider& tip = dummy.AddComponent<SphereCollider>();
             tip.radius = 0.05f;  // in ring 10 only
             tip.isTrigger = true;
             dummy.AddComponent<Rigidbody>().SetIsKinematic(true);
         },
         {"10<arrow", "5<arrow", "1<arrow", "10<dummy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        log_.clear();
        ringLog_.clear();
        Rigidbody* arrow = nullptr;
        scene = &BuildScene([&](Scene& s) {
            MakeTarget(s);
            arrow = &MakeArrow(s, {1.3f, 0, 0});
        });
        bool done = false;
        arrowLog_->then = [&](Collider& ring) {
            if (done) return;
            done = true;
            c.act(ring, *arrow, *scene);
        };
        arrow->SetVelocity({-45, 0, 0});
        Steps(10);
        EXPECT_EQ(log_.front(), "arrow<10");
        EXPECT_EQ(ringLog_, c.wantRings);
    }
}

}  // namespace
}  // namespace yc
