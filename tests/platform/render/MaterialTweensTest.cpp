/*
 * Runs material tweens through engine frames and reads the properties back midway, at the end and
 * after a kill.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MaterialTweens.h"
#include "support/EngineFixture.h"

namespace {
TEST(MaterialTweens, AnimateColoursAndFloatsByNameAndStopWhenKilled) {
    EngineFixture f;
    auto juice = Material::Create(Shader::Juice);
    juice->SetFloat("_FillAmount", 0);
    MaterialTweens::FloatTo(*juice, "_FillAmount", 1, 0.5f);
    MaterialTweens::ColorTo(*juice, "_TopColor", Color(0, 0, 1, 1), 0.5f);
    f.Frames(15);
    float half = juice->GetFloat("_FillAmount");
    // 15 frames are 0.25 s of 0.5 s; the wide bounds leave the easing curve open.
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.0f);
    f.Frames(15);
    EXPECT_FLOAT_EQ(juice->GetFloat("_FillAmount"), 1);
    EXPECT_EQ(juice->GetColor("_TopColor"), Color(0, 0, 1, 1));

    auto lines = Material::Create(Shader::Unlit);
    lines->SetColor("_Color", Color(1, 1, 1, 1));
    MaterialTweens::FadeTo(*lines, 0, 1);
    f.Frames(10);
    float a = lines->color().a;
    // Kill returns how many tweens it ended, here the one fade.
    EXPECT_EQ(MaterialTweens::Kill(*lines), 1);
    f.Frames(10);
    // Ten more frames must leave the alpha where the kill caught it.
    EXPECT_EQ(lines->color().a, a);
    EXPECT_EQ(lines->color().r, 1);
}
}  // namespace
