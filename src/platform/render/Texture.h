#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/MeshData.h"

// An RGBA8 image the renderer can sample: matcaps, sprites, font atlases.
// Shared by reference; the GPU copy is refreshed when the version changes.
class Texture {
public:
    enum class Filter { Linear, Nearest };
    enum class Wrap { Clamp, Repeat };

    explicit Texture(ImageData image = {}, std::string name = {});
    static std::shared_ptr<Texture> Create(ImageData image, std::string name = {});
    // A texture whose pixels are made on first use (the first image(),
    // width() or height(), on the thread that draws), so one never drawn
    // costs nothing.
    static std::shared_ptr<Texture> Lazy(std::function<ImageData()> make, std::string name = {});

    const ImageData& image() const {
        if (make_) Resolve();
        return image_;
    }
    void SetImage(ImageData image);
    int width() const { return image().width; }
    int height() const { return image().height; }

    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }

    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = true;

private:
    void Resolve() const;

    mutable ImageData image_;
    mutable std::function<ImageData()> make_;  // set until the pixels are made
    uint32_t id_;
    uint32_t version_ = 1;
};
