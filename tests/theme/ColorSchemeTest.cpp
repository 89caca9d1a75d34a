/*
 * Checks how a colour scheme reaches the fog, the background and the toon materials, and how the
 * manager picks one and hands its pad colours to level objects. Schemes are filled with colours
 * computed from the scheme number and field, so a value that lands in the wrong place shows up as
 * a mismatch. The settings and their materials belong to the test fixture. The fog and the
 * manager's life cycle need an engine, so each test creates one locally and runs frames where
 * components must start or be destroyed. Scheme numbers count from 1, while the list is indexed
 * from 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/settings/LevelObjectHooks.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"
#include "theme/ColorManager.h"
#include "theme/ColorSettings.h"

namespace {

// Red encodes the scheme and green the field: scheme 3, slot 12 gives (0.03, 0.24, 0.5). No two
// pairs used here share a colour.
Color Shade(int scheme, int slot) { return Color(0.01f * float(scheme), 0.02f * float(slot), 0.5f, 1); }

// A scheme whose every colour says which scheme and field it is, with
// matcaps on every group and a tile texture.
ColorScheme MakeScheme(int n, const std::shared_ptr<Texture>& matcap, const std::shared_ptr<Texture>& tile) {
    // Slots 0 to 2 go to the fog and the two background colours. The fog distances also carry the
    // number, so scheme 3 runs from 4 to 13.
    ColorScheme s;
    s.fog = Shade(n, 0);
    s.fogStart = 1.0f + float(n);
    s.fogEnd = 10.0f + float(n);
    s.bgTop = Shade(n, 1);
    s.bgBottom = Shade(n, 2);
    // The row order fixes the slots: group k, counted from 0, gets 3 + 3k and the two after it.
    // The cup is group 3, so its main colour is slot 12, a number used directly in the copy test.
    // Reordering the rows would break that check.
    Color* groups[][3] = {{&s.scMain, &s.scHighlight, &s.scShadow},    {&s.srMain, &s.srHighlight, &s.srShadow},
                          {&s.scrMain, &s.scrHighlight, &s.scrShadow}, {&s.cupMain, &s.cupHighlight, &s.cupShadow},
                          {&s.smMain, &s.smHighlight, &s.smShadow},    {&s.ssMain, &s.ssHighlight, &s.ssShadow},
                          {&s.tMain, &s.tHighlight, &s.tShadow},       {&s.shMain, &s.shHighlight, &s.shShadow}};
    int slot = 3;
    for (auto& g : groups)
        for (Color* c : g) *c = Shade(n, slot++);
    s.scMatcap = s.srMatcap = s.scrMatcap = s.cupMatcap = s.smMatcap = s.ssMatcap = s.tMatcap = s.shMatcap = matcap;
    s.tTex = tile;
    return s;
}

// Holds four schemes, numbered 1 to 4, and a full set of materials. The eight toon materials start
// with a stale main texture, so a cleared texture can be told from one that was never set.
struct ColorSchemeTest : ::testing::Test {
    std::shared_ptr<Texture> matcap = Texture::Create({}, "matcap");
    std::shared_ptr<Texture> tile = Texture::Create({}, "tile");
    std::shared_ptr<Texture> stale = Texture::Create({}, "stale");
    ColorSettings settings;

    void SetUp() override {
        settings.bgMat = Material::Create(Shader::Background, "bg");
        for (auto* m : Toon()) *m = Material::Create(Shader::Toon, "toon");
        for (int n = 1; n <= 4; ++n) settings.colorSchemes.push_back(MakeScheme(n, matcap, tile));
        // Left over from an earlier look: must be cleared by any scheme.
        for (auto* m : Toon()) (*m)->SetTexture("_MainTex", stale);
    }

    // The eight toon materials, the tile material last.
    std::vector<std::shared_ptr<Material>*> Toon() {
        // These are the addresses of the members themselves, so SetUp can put new materials into
        // the settings through them. They stay valid as long as the fixture does.
        return {&settings.springCenterMat, &settings.springRimMat, &settings.springCrossMat, &settings.cupMat,
                &settings.stopperMat,      &settings.stopperStripeMat, &settings.spikesHighMat, &settings.tileMat};
    }
};

TEST_F(ColorSchemeTest, ApplyingASchemeWritesFogBackgroundAndEveryToonMaterial) {
    EngineFixture f;  // the fog is the engine's
    // Index 2 is scheme 3. Its tile matcap is removed before the scheme is applied, to cover a
    // group without one.
    settings.colorSchemes[2].tMatcap = nullptr;
    settings.ColorScheme(3);
    const ColorScheme& s = settings.colorSchemes[2];

    EXPECT_EQ(RenderSettings::Current().fogColor, s.fog);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogStartDistance, s.fogStart);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, s.fogEnd);
    EXPECT_EQ(settings.bgMat->GetColor("_TopColor"), s.bgTop);
    EXPECT_EQ(settings.bgMat->GetColor("_BottomColor"), s.bgBottom);

    // The pointers are borrowed from the settings, which outlive the table. The tile must stay
    // last, because the loop over the first seven rows expects no main texture there.
    struct Expect {
        Material* mat;
        Color main, high, shadow;
    } groups[] = {
        {settings.springCenterMat.get(), s.scMain, s.scHighlight, s.scShadow},
        {settings.springRimMat.get(), s.srMain, s.srHighlight, s.srShadow},
        {settings.springCrossMat.get(), s.scrMain, s.scrHighlight, s.scrShadow},
        {settings.cupMat.get(), s.cupMain, s.cupHighlight, s.cupShadow},
        {settings.stopperMat.get(), s.smMain, s.smHighlight, s.smShadow},
        {settings.stopperStripeMat.get(), s.ssMain, s.ssHighlight, s.ssShadow},
        {settings.spikesHighMat.get(), s.shMain, s.shHighlight, s.shShadow},
        {settings.tileMat.get(), s.tMain, s.tHighlight, s.tShadow},
    };
    for (const Expect& g : groups) {
        EXPECT_EQ(g.mat->GetColor("_Color"), g.main);
        EXPECT_EQ(g.mat->GetColor("_HColor"), g.high);
        EXPECT_EQ(g.mat->GetColor("_SColor"), g.shadow);
    }
    // Only the tile takes a main texture; the seven others lose theirs.
    for (int i = 0; i < 7; ++i) {
        // SetUp put the stale texture here, so null shows that applying the scheme removed it.
        EXPECT_EQ(groups[i].mat->GetTexture("_MainTex"), nullptr) << i;
        EXPECT_EQ(groups[i].mat->GetTexture("_MatCap"), matcap) << i;
        EXPECT_TRUE(groups[i].mat->IsKeywordEnabled(ShaderKeywords::MatCap)) << i;
    }
    // A tile without a matcap still gets its colours and main texture.
    EXPECT_EQ(settings.tileMat->GetTexture("_MainTex"), tile);
    // The texture and the shader keyword have to agree: with no matcap, the keyword must be off as
    // well.
    EXPECT_EQ(settings.tileMat->GetTexture("_MatCap"), nullptr);
    EXPECT_FALSE(settings.tileMat->IsKeywordEnabled(ShaderKeywords::MatCap));
}

TEST_F(ColorSchemeTest, ANumberPastTheLastSchemeChangesNothing) {
    EngineFixture f;  // the fog is the engine's
    settings.colorSchemes.pop_back();  // three schemes
    // Scheme 2 is applied first to give a known look. The request for 4, with three schemes left,
    // still updates the current number but leaves the fog and materials as scheme 2 set them.
    settings.ColorScheme(2);
    settings.ColorScheme(4);
    EXPECT_EQ(settings.curColorScheme, 4);
    EXPECT_EQ(RenderSettings::Current().fogColor, settings.colorSchemes[1].fog);
    EXPECT_EQ(settings.cupMat->GetColor("_Color"), settings.colorSchemes[1].cupMain);
}

TEST_F(ColorSchemeTest, CurrentToColorSchemeCopiesIntoAnotherSlotOnly) {
    EngineFixture f;  // the fog is the engine's
    // The number is set directly instead of applying the scheme, so the materials are still
    // untouched when the last check reads the cup colour.
    settings.curColorScheme = 2;
    // Copying a scheme onto its own number must leave it as it was: the cup's main colour is still
    // the one made for scheme 2, slot 12.
    settings.CurrentToColorScheme(2);
    EXPECT_EQ(settings.colorSchemes[1].cupMain, Shade(2, 12));
    settings.CurrentToColorScheme(4);
    EXPECT_EQ(settings.colorSchemes[3].cupMain, settings.colorSchemes[1].cupMain);
    EXPECT_EQ(settings.colorSchemes[3].fogEnd, settings.colorSchemes[1].fogEnd);
    EXPECT_EQ(settings.colorSchemes[3].tTex, tile);
    // No material was written.
    EXPECT_EQ(settings.cupMat->GetColor("_Color"), Color::White());
}

TEST_F(ColorSchemeTest, TheManagerDrawsSchemesOneToFourAndAnswersTheFirstSchemesPadColour) {
    // With six schemes in the list, a draw over the whole list could produce 5 or 6, and the final
    // comparison would fail. Sixty rounds make it very unlikely that an even draw misses one of
    // the four: about 3 in 100 million for a given one.
    for (int n = 5; n <= 6; ++n) settings.colorSchemes.push_back(MakeScheme(n, matcap, tile));
    EngineFixture f;
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        Node& n = f.scene().CreateNode("colors");
        ColorManager& manager = n.AddComponent<ColorManager>();
        // The settings must be attached before the frame runs, since the scheme is drawn and
        // applied during it. They belong to the fixture and so outlive the engine.
        manager.colorSettings = &settings;
        f.Frames(1);
        drawn.insert(settings.curColorScheme);
        // Whatever was drawn, the materials show it.
        EXPECT_EQ(settings.cupMat->GetColor("_Color"), settings.colorSchemes[size_t(settings.curColorScheme - 1)].cupMain);
        // The pad colours come from scheme 1 whichever scheme was drawn, so they are compared with
        // index 0 and not with the current number.
        EXPECT_EQ(manager.GetActiveColor(), settings.colorSchemes[0].bgBottom);
        EXPECT_EQ(manager.GetUnactiveColor(), settings.colorSchemes[0].bgBottom);
        f.scene().Destroy(&n);
        // This frame completes the destruction, so the next round's manager does not meet an old
        // live instance.
        f.Frames(1);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(ColorSchemeTest, SpringArraysReachTheLiveManagerThroughTheHooks) {
    // The hooks are static and could still hold functions from an earlier test, so they are
    // cleared before the manager is created and again at the end.
    LevelObjectHooks::Clear();
    EngineFixture f;
    Node& first = f.scene().CreateNode("colors");
    ColorManager& manager = first.AddComponent<ColorManager>();
    manager.colorSettings = &settings;
    Node& second = f.scene().CreateNode("colors2");
    second.AddComponent<ColorManager>();  // leaves the live instance alone
    // No frame has run yet, so the instance and the hooks are already in place once the component
    // has been added.
    EXPECT_EQ(ColorManager::instance, &manager);
    EXPECT_EQ(LevelObjectHooks::ActiveColor(), settings.colorSchemes[0].bgBottom);
    EXPECT_EQ(LevelObjectHooks::UnactiveColor(), settings.colorSchemes[0].bgBottom);
    f.scene().Destroy(&first);
    f.Frames(1);
    // The second manager still exists but does not take over: once the live one is gone, the
    // instance is null and the hooks fall back to white.
    EXPECT_EQ(ColorManager::instance, nullptr);
    EXPECT_EQ(LevelObjectHooks::ActiveColor(), Color::White());
    LevelObjectHooks::Clear();
}

}  // namespace
