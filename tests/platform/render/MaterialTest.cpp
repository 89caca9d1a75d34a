/*
 * Pins down how materials are shared, copied and versioned, and how renderers enter and leave the
 * render world's list. Renderers start out pointing at one material; asking one for its own
 * material gives it a private copy, which lasts until a shared material is set again. The list
 * test needs a fresh engine, because it counts every listed renderer.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace {
MeshRenderer& AddRenderer(Scene& s, std::shared_ptr<Material> m) {
    // The mesh is empty because these tests look only at materials and listing, not at geometry.
    return s.CreateNode("r").AddComponent<MeshRenderer>(Mesh::Create({}), std::move(m));
}

TEST(Material, RewritingASharedMaterialRecoloursEveryUserButNotPrivateCopies) {
    EngineFixture f;
    auto shared = Material::Create(Shader::Toon);
    MeshRenderer& a = AddRenderer(f.scene(), shared);
    MeshRenderer& b = AddRenderer(f.scene(), shared);
    MeshRenderer& c = AddRenderer(f.scene(), shared);

    c.material().SetColor("_Color", Color(0, 1, 0));  // c now owns a copy
    // Written after c took its copy: a copy that still followed the shared material would turn red
    // here too.
    shared->SetColor("_Color", Color(1, 0, 0));
    EXPECT_EQ(a.sharedMaterial()->color(), Color(1, 0, 0));
    EXPECT_EQ(b.sharedMaterial()->color(), Color(1, 0, 0));
    EXPECT_EQ(c.sharedMaterial()->color(), Color(0, 1, 0));
    EXPECT_NE(c.sharedMaterial(), shared);
    // The copy is made once: later writes go to the same copy.
    Material* copy = &c.material();
    c.material().SetFloat("_Gloss", 0.5f);
    // Compares addresses, since a second copy with equal values would pass a comparison of values.
    EXPECT_EQ(&c.material(), copy);
    // Swapping the material drops the copy.
    c.SetSharedMaterial(shared);
    EXPECT_EQ(c.sharedMaterial(), shared);
    EXPECT_FALSE(c.hasInstanceMaterial());
}

TEST(Material, CloneCarriesPropertiesKeywordsAndTexturesByReference) {
    auto tex = Texture::Create({});
    Material m(Shader::Toon);
    m.SetColor("_HColor", Color(0.1f, 0.2f, 0.3f));
    m.SetFloat("_FillAmount", 0.4f);
    m.SetTexture("_MatCap", tex);
    m.EnableKeyword(ShaderKeywords::MatCap);
    m.transparent = true;
    auto copy = m.Clone();
    EXPECT_EQ(copy->GetColor("_HColor"), Color(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(copy->GetFloat("_FillAmount"), 0.4f);
    EXPECT_EQ(copy->GetTexture("_MatCap"), tex);
    EXPECT_TRUE(copy->IsKeywordEnabled(ShaderKeywords::MatCap));
    EXPECT_TRUE(copy->transparent);
    EXPECT_NE(copy->id(), m.id());
    // Independent afterwards.
    m.DisableKeyword(ShaderKeywords::MatCap);
    // Setting null takes the texture off m alone; the clone holds its own reference to the same
    // texture.
    m.SetTexture("_MatCap", nullptr);
    EXPECT_TRUE(copy->IsKeywordEnabled(ShaderKeywords::MatCap));
    EXPECT_EQ(m.GetTexture("_MatCap"), nullptr);
    EXPECT_EQ(copy->GetTexture("_MatCap"), tex);
}

TEST(Material, VersionChangesOnlyWhenAValueChanges) {
    Material m(Shader::Juice);
    uint32_t v = m.version();
    // Writes back the value just read, so the version must stand still whatever the shader's
    // default is.
    m.SetFloat("_Speed", m.GetFloat("_Speed"));
    EXPECT_EQ(m.version(), v);
    m.SetFloat("_Speed", 1);
    EXPECT_NE(m.version(), v);
    // A property nobody set reads as white or zero instead of failing.
    EXPECT_EQ(m.GetColor("_NeverSet"), Color::White());
    EXPECT_EQ(m.GetFloat("_NeverSet"), 0.0f);
}

TEST(RenderWorld, ListsExactlyTheEnabledRenderersOnActiveNodes) {
    EngineFixture f;
    auto m = Material::Create();
    auto& list = RenderWorld::Get().meshRenderers;
    MeshRenderer& a = AddRenderer(f.scene(), m);
    MeshRenderer& b = AddRenderer(f.scene(), m);
    MeshRenderer& c = AddRenderer(f.scene(), m);
    auto listed = [&](MeshRenderer* r) {
        for (auto* x : list.items())
            if (x == r) return true;
        return false;
    };
    // No frame has run yet: adding a renderer to an active node lists it at once.
    EXPECT_EQ(list.size(), 3u);
    a.SetEnabled(false);
    EXPECT_FALSE(listed(&a));
    // The renderer itself stays enabled; its inactive node alone takes it off the list.
    b.node().SetActive(false);
    EXPECT_FALSE(listed(&b));
    EXPECT_TRUE(listed(&c));
    a.SetEnabled(true);
    b.node().SetActive(true);
    // Destruction waits for the end of a frame, so the count is read only after one has run.
    Destroy(&b.node());
    f.Frames(1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(listed(&a));
    EXPECT_TRUE(listed(&c));
}
}  // namespace
