#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Color.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"

// A shader plus named properties (colours, floats, textures) and keywords.
// Renderers share a material through std::shared_ptr, so rewriting one shared
// material recolours every object that uses it; MeshRenderer::material() makes
// a private copy for one renderer. A material is an Object so tweens can
// target it and die with it.
class Material : public Object {
public:
    explicit Material(Shader shader = Shader::Toon, std::string name = {});
    static std::shared_ptr<Material> Create(Shader shader = Shader::Toon, std::string name = {});
    // A new material with the same shader, properties, keywords and flags.
    std::shared_ptr<Material> Clone() const;

    // Property names are interned once; the id form skips the lookup.
    static int PropertyToID(std::string_view name);

    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, Color value);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;  // white when never set

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;  // 0 when never set

    // A null texture clears the property.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { SetTexture(PropertyToID(name), std::move(value)); }
    void SetTexture(int id, std::shared_ptr<Texture> value);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    const std::shared_ptr<Texture>& GetTexture(int id) const;

    bool HasColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // "_Color", the main colour.
    Color color() const;
    void SetMainColor(Color c);

    Shader shader() const { return shader_; }
    void SetShader(Shader shader);
    // Changes with every property write; renderers compare it to cache state.
    uint32_t version() const { return version_; }
    uint32_t id() const { return id_; }

    std::string name;
    // Alpha blended and drawn after the opaque objects, far to near.
    bool transparent = false;
    bool doubleSided = false;
    // Opaque draw order: lower first (the course before the fruits, say).
    int renderQueue = 2000;

private:
    template <class T>
    struct Prop {
        int id;
        T value;
    };
    void Touch() { ++version_; }

    Shader shader_;
    std::vector<Prop<Color>> colors_;
    std::vector<Prop<float>> floats_;
    std::vector<Prop<std::shared_ptr<Texture>>> textures_;
    std::vector<int> keywords_;
    uint32_t version_ = 1;
    uint32_t id_;
};
