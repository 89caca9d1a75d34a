#include "platform/render/Texture.h"

#include <atomic>

namespace {
// Unique across threads: a renderer keys what it uploaded by id.
std::atomic<uint32_t> g_nextTextureId{1};
}

Texture::Texture(ImageData image, std::string textureName)
    : name(std::move(textureName)), image_(std::move(image)), id_(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::Create(ImageData image, std::string textureName) {
    return std::make_shared<Texture>(std::move(image), std::move(textureName));
}

std::shared_ptr<Texture> Texture::Lazy(std::function<ImageData()> make, std::string textureName) {
    auto texture = std::make_shared<Texture>(ImageData{}, std::move(textureName));
    texture->make_ = std::move(make);
    return texture;
}

void Texture::Resolve() const {
    // Cleared first: a maker that asks for its own texture sees it empty.
    auto make = std::move(make_);
    make_ = nullptr;
    image_ = make();
}

void Texture::SetImage(ImageData image) {
    make_ = nullptr;
    image_ = std::move(image);
    ++version_;
}
