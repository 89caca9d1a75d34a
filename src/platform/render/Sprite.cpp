#include "platform/render/Sprite.h"

#include <atomic>

unsigned SpriteRegistry::NextVersion() {
    static std::atomic<unsigned> next{1};
    return next++;
}

void SpriteRegistry::Register(std::string name, Sprite sprite) {
    sprites_[std::move(name)] = std::move(sprite);
    version_ = NextVersion();
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() ? &it->second : nullptr;
}

void SpriteRegistry::Clear() {
    sprites_.clear();
    version_ = NextVersion();
}

void SpriteRegistry::ForEach(const std::function<void(const Sprite&)>& visit) const {
    for (const auto& [name, sprite] : sprites_) visit(sprite);
}
