#include "platform/render/Sprite.h"

#include <map>

namespace {
struct Registry {
    std::map<std::string, Sprite, std::less<>> sprites;
    unsigned version = 1;
};
Registry& Get() {
    static Registry r;
    return r;
}
}  // namespace

void SpriteRegistry::Register(std::string name, Sprite sprite) {
    Get().sprites[std::move(name)] = std::move(sprite);
    ++Get().version;
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    auto& s = Get().sprites;
    auto it = s.find(name);
    return it != s.end() ? &it->second : nullptr;
}

void SpriteRegistry::Clear() {
    Get().sprites.clear();
    ++Get().version;
}

void SpriteRegistry::ForEach(const std::function<void(const Sprite&)>& visit) {
    for (const auto& [name, sprite] : Get().sprites) visit(sprite);
}

unsigned SpriteRegistry::version() { return Get().version; }
