/*
 * Stores a material's colours, floats, textures and keywords in small lists searched by integer id
 * instead of by name. Names become ids through a per-thread cache backed by one locked table for
 * the process. A new material gets its shader's defaults from the constructor, and setters then
 * replace or append entries. Setting a colour or float to the value it already has, or a keyword
 * to its present state, returns before Touch.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {
// Atomic, so materials created on different threads still get different ids.
std::atomic<uint32_t> g_nextMaterialId{1};

// Property ids are the same on every thread (code keeps them in statics), so
// the table is the process's, behind a lock; each thread keeps a copy of the
// names it has looked up, so a lookup in a frame takes no lock.
struct PropertyTable {
    std::mutex lock;
    std::unordered_map<std::string, int> ids;
    // Counting starts at 1, so 0 is never handed out as a property id.
    int next = 1;
};

PropertyTable& Table() {
    // Built on first use, and C++ makes that thread-safe, so a static in another source file can
    // ask for an id before main starts.
    static PropertyTable table;
    return table;
}

int SharedPropertyId(const std::string& name) {
    PropertyTable& t = Table();
    std::lock_guard<std::mutex> hold(t.lock);
    // emplace leaves a known name's entry alone, and next advances only for a new one: the first
    // name gets 1, the second 2, and asking for the first again still gives 1.
    auto [it, added] = t.ids.emplace(name, t.next);
    if (added) ++t.next;
    return it->second;
}

template <class V>
auto Find(V& props, int id) {
    // A linear search that gives end() when the id is absent. As a template it serves const and
    // non-const lists of all three property kinds.
    return std::find_if(props.begin(), props.end(), [id](const auto& p) { return p.id == id; });
}

// Defaults that make a fresh material look right before anything is set.
void SetDefaults(Material& m) {
    switch (m.shader()) {
        case Shader::Toon:
            m.SetColor("_Color", Color::White());
            m.SetColor("_HColor", Color(1, 1, 1, 1));
            m.SetColor("_SColor", Color(0.55f, 0.55f, 0.62f, 1));
            m.SetFloat("_Gloss", 0.25f);
            break;
        case Shader::Background:
            m.SetColor("_TopColor", Color(0.55f, 0.78f, 1, 1));
            m.SetColor("_BottomColor", Color(1, 0.85f, 0.75f, 1));
            m.SetFloat("_Flash", 0);
            break;
        case Shader::Juice:
            m.SetColor("_TopColor", Color(1, 0.7f, 0.2f, 1));
            m.SetColor("_CapColor", Color(1, 0.85f, 0.5f, 1));
            m.SetColor("_BottomColor", Color(1, 0.4f, 0.1f, 1));
            m.SetFloat("_FillAmount", 1);
            m.SetFloat("_Speed", 0);
            break;
        case Shader::Vignette:
            m.SetColor("_Color", Color(0.1f, 0.05f, 0.2f, 1));
            m.SetFloat("_Strength", 0.35f);
            m.SetFloat("_Radius", 0.75f);
            break;
        case Shader::Particle:
            // The one case here that also changes a drawing flag; SetShader does not run these
            // defaults, so switching to Particle later leaves transparent as it was.
            m.transparent = true;
            m.SetColor("_Color", Color::White());
            break;
        case Shader::Unlit:
            m.SetColor("_Color", Color::White());
            break;
    }
}
}  // namespace

int Material::PropertyToID(std::string_view name) {
    thread_local std::unordered_map<std::string, int> known;
    std::string key(name);
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    // The lock is taken only for a name this thread has not met. Ids never change once given, so
    // the cached copy cannot go stale.
    const int id = SharedPropertyId(key);
    known.emplace(std::move(key), id);
    return id;
}

Material::Material(Shader shader, std::string materialName)
    : name(std::move(materialName)), shader_(shader), id_(g_nextMaterialId++) {
    // Runs in the body because SetDefaults switches on shader_, which must be initialised by then.
    SetDefaults(*this);
}

std::shared_ptr<Material> Material::Create(Shader shader, std::string materialName) {
    return std::make_shared<Material>(shader, std::move(materialName));
}

std::shared_ptr<Material> Material::Clone() const {
    // The copy gets its own id. The constructor's defaults are then replaced by whole lists, so it
    // ends with exactly the source's properties, while the textures themselves are shared through
    // their pointers.
    auto copy = std::make_shared<Material>(shader_, name);
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    copy->textures_ = textures_;
    copy->keywords_ = keywords_;
    copy->transparent = transparent;
    copy->doubleSided = doubleSided;
    copy->renderQueue = renderQueue;
    return copy;
}

void Material::SetShader(Shader shader) {
    // Properties set for the old shader stay, and the new shader's defaults are not filled in.
    shader_ = shader;
    Touch();
}

void Material::SetColor(int id, Color value) {
    auto it = Find(colors_, id);
    if (it != colors_.end()) {
        if (it->value == value) return;
        it->value = value;
    } else {
        colors_.push_back({id, value});
    }
    Touch();
}

Color Material::GetColor(int id) const {
    auto it = Find(colors_, id);
    // A colour that was never set reads as white, which changes nothing when multiplied in; an
    // unset float reads as 0.
    return it != colors_.end() ? it->value : Color::White();
}

void Material::SetFloat(int id, float value) {
    auto it = Find(floats_, id);
    if (it != floats_.end()) {
        if (it->value == value) return;
        it->value = value;
    } else {
        floats_.push_back({id, value});
    }
    Touch();
}

float Material::GetFloat(int id) const {
    auto it = Find(floats_, id);
    return it != floats_.end() ? it->value : 0.0f;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> value) {
    auto it = Find(textures_, id);
    if (it != textures_.end()) {
        // A null texture removes the entry, so stored pointers are never null and an unset texture
        // has no entry at all.
        if (!value)
            textures_.erase(it);
        else
            it->value = std::move(value);
    } else if (value) {
        textures_.push_back({id, std::move(value)});
    }
    Touch();
}

const std::shared_ptr<Texture>& Material::GetTexture(int id) const {
    // Gives the function something lasting to return by reference when the id has no texture. A
    // reference to a found entry is good only until SetTexture changes the list, so copy the
    // pointer to keep it.
    static const std::shared_ptr<Texture> none;
    auto it = Find(textures_, id);
    return it != textures_.end() ? it->value : none;
}

bool Material::HasColor(std::string_view name) const {
    // Asks whether a value is stored, which GetColor's white fallback cannot tell. An unknown name
    // is given an id by the lookup.
    return Find(colors_, PropertyToID(name)) != colors_.end();
}

bool Material::HasFloat(std::string_view name) const {
    return Find(floats_, PropertyToID(name)) != floats_.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    int id = PropertyToID(keyword);
    // Keeps each keyword in the list at most once, which is why DisableKeyword can erase a single
    // entry and be done.
    if (std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end()) return;
    keywords_.push_back(id);
    Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    int id = PropertyToID(keyword);
    auto it = std::find(keywords_.begin(), keywords_.end(), id);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    int id = PropertyToID(keyword);
    return std::find(keywords_.begin(), keywords_.end(), id) != keywords_.end();
}

Color Material::color() const {
    // Looked up once for the whole process; sharing it between threads works because ids are the
    // same on every thread.
    static const int id = PropertyToID("_Color");
    return GetColor(id);
}

void Material::SetMainColor(Color c) {
    static const int id = PropertyToID("_Color");
    SetColor(id, c);
}
