/*
 * Stores sprites by name and fills gaps on demand by asking the source. Each registration or clear
 * takes a fresh version number, so whoever holds the packed sprites can tell by one compare that
 * they are stale.
 */
#include "platform/render/Sprite.h"

#include <atomic>

// Atomic because engines on other threads draw from the same counter.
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

const Sprite* SpriteRegistry::Resolve(std::string_view name) {
    if (const Sprite* found = Find(name)) return found;
    if (!source_ || unknown_.count(name)) return nullptr;
    std::optional<Sprite> made = source_(name);
    if (!made) {
        unknown_.emplace(name);
        return nullptr;
    }
    Register(std::string(name), std::move(*made));
    // Points into the map, whose nodes stay put while others are added; Clear ends the pointer's
    // life.
    return Find(name);
}

void SpriteRegistry::SetSource(Source source, std::vector<std::string> names) {
    source_ = std::move(source);
    offered_ = std::move(names);
    // A new source may know names the old one refused.
    unknown_.clear();
}

void SpriteRegistry::ResolveAll() {
    for (const std::string& name : offered_) Resolve(name);
}

void SpriteRegistry::Clear() {
    sprites_.clear();
    unknown_.clear();
    version_ = NextVersion();
}

void SpriteRegistry::ForEach(const std::function<void(const Sprite&)>& visit) const {
    for (const auto& [name, sprite] : sprites_) visit(sprite);
}
