#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

// Lit-sphere textures for the toon shader's matcap keyword: the shader looks
// up the view-space normal's xy. Neutral greys (the material colours tint
// them), opaque; outside the sphere the rim value continues.
namespace Matcaps {

// "soft" (broad diffuse, faint highlight), "glossy" (sharp highlight),
// "rim" (bright edge light), "toon" (three hard bands).
std::vector<std::string> Names();
// Unknown names give an empty image.
ImageData Build(std::string_view name, int size = 128);

}  // namespace Matcaps
