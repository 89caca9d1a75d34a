#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/Quat.h"
#include "core/settings/GameSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

// A headless engine at 60 fps with the built-in tuning and unwired hooks.
struct ObjectsTest : ::testing::Test {
    EngineFixture f;

    void SetUp() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }

    Node& MakeNode(const std::string& name, Node* parent = nullptr, Vec3 local = {}) {
        Node& n = f.scene().CreateNode(name, parent);
        n.localPosition = local;
        return n;
    }
    // Runs whole frames covering `seconds` at 60 fps.
    void Seconds(double seconds) { f.Frames((long long)(seconds * 60.0 + 0.5)); }
};

// Angle between two rotations in degrees, precise for tiny angles too.
inline float AngleBetween(Quat a, Quat b) {
    const Quat d = a.Inverse() * b;
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * 57.29578f;
}
