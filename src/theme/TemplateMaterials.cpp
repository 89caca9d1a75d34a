/*
 * Hands out materials by name, making each on first request and then reusing it from a cache per
 * thread. Get asks an installed source first, then sends course slots to Shared, and looks up
 * other names together with their colour. Both kinds sit in one map; Clear empties it but leaves
 * the source installed.
 */
#include "theme/TemplateMaterials.h"

#include <cstdio>
#include <unordered_map>

#include "platform/render/Material.h"

namespace {
const char* const kCourseSlots[] = {"springCenter", "springRim", "springCross", "cup",
                                    "stopper",      "stopperStripe", "tile", "spikes"};

TemplateMaterials::Source& CustomSource() {
    static thread_local TemplateMaterials::Source source;
    return source;
}
std::unordered_map<std::string, std::shared_ptr<Material>>& Cache() {
    static thread_local std::unordered_map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

std::shared_ptr<Material> Make(const std::string& name, Color color) {
    auto m = Material::Create(Shader::Toon, name);
    m->SetColor("_Color", color);
    return m;
}
}  // namespace

bool TemplateMaterials::IsCourseSlot(const std::string& name) {
    for (const char* slot : kCourseSlots)
        if (name == slot) return true;
    return false;
}

std::shared_ptr<Material> TemplateMaterials::Shared(const std::string& slot) {
    auto& cache = Cache();
    auto it = cache.find(slot);
    if (it != cache.end()) return it->second;
    return cache[slot] = Make(slot, Color::White());
}

std::shared_ptr<Material> TemplateMaterials::Get(const std::string& name, Color color) {
    if (CustomSource()) return CustomSource()(name, color);
    // The requested colour is ignored for a course slot: Shared makes it white, and a scheme
    // colours it.
    if (IsCourseSlot(name)) return Shared(name);
    char key[96];
    // Colours are keyed to three decimals, so 0.5001 and 0.5004 both become 0.500 and share the
    // material made first.
    std::snprintf(key, sizeof key, "%s#%.3f,%.3f,%.3f,%.3f", name.c_str(), color.r, color.g, color.b, color.a);
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = Make(name, color);
}

void TemplateMaterials::SetSource(Source source) { CustomSource() = std::move(source); }

void TemplateMaterials::Clear() { Cache().clear(); }
