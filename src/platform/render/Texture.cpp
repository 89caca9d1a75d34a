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

void Texture::SetImage(ImageData image) {
    image_ = std::move(image);
    ++version_;
}
