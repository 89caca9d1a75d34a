/*
 * Shared base for the physics tests: it runs one engine per test, puts boxes and balls in its
 * scene and records the contacts they report. A test builds nodes with Box and Ball, adds a
 * ContactLog to the node it watches, then steps time with Frames. Notices arrive during those
 * frames, so the log is read afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

// Remembers every notice its node receives, with the frame it came in.
struct ContactLog : Component {
    struct Entry {
        long long frame;
        // Not owned, and compared only by address in Count.
        Collider* other;
        bool trigger;
        Collision collision;
    };
    std::vector<Entry> entries;
    void OnCollisionEnter(const Collision& c) override {
        entries.push_back({Engine::Current().clock().frameCount(), c.collider, false, c});
    }
    void OnTriggerEnter(Collider& other) override {
        // A trigger notice brings only the other collider, so the collision stays empty.
        entries.push_back({Engine::Current().clock().frameCount(), &other, true, {}});
    }
    int Count(const Collider* other, bool trigger) const {
        int n = 0;
        for (const Entry& e : entries) n += e.other == other && e.trigger == trigger;
        return n;
    }
    int Collisions() const {
        int n = 0;
        for (const Entry& e : entries) n += !e.trigger;
        return n;
    }
    // Each entry is one kind or the other: 3 entries with 2 collisions leave 1 trigger.
    int Triggers() const { return int(entries.size()) - Collisions(); }
};

// A headless engine with one empty scene loaded.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        // Set for each test, since a test may zero it, as DrivenBodiesAreNotPushed does.
        Physics::gravity = {0, -9.81f, 0};
        EngineConfig config;
        config.seed = 7;
        engine = std::make_unique<Engine>(std::move(config));
        engine->scenes().Register(0, "t", [](Scene&) {});
        engine->scenes().LoadSceneNow(0);
    }
    ~PhysicsTest() override { engine.reset(); }

    Engine& e() { return *engine; }
    Scene& scene() { return engine->scene(); }
    PhysicsWorld& world() { return PhysicsWorld::Instance(); }
    void Frames(int n, double dt = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }

    // Size is the full edge length: height 0.02 centred at y -0.01 puts the top at 0.
    Node& Box(Vec3 pos, Vec3 size, int layer = 0, Quat rot = {}) {
        Node& n = scene().CreateNode("box");
        n.localPosition = pos;
        n.localRotation = rot;
        n.layer = layer;
        n.AddComponent<BoxCollider>().size = size;
        return n;
    }
    // A ball the game moves by position: gravity off, like a ball in flight.
    Node& Ball(Vec3 pos, float radius, bool gravity = false, int layer = 10) {
        Node& n = scene().CreateNode("ball");
        n.localPosition = pos;
        // StillCollidersTriggerAndLayerChangesAreSeen relies on the default layer being 10.
        n.layer = layer;
        auto& rb = n.AddComponent<Rigidbody>();
        rb.useGravity = gravity;
        n.AddComponent<SphereCollider>().radius = radius;
        return n;
    }

    std::unique_ptr<Engine> engine;
};
