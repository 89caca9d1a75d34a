/*
 * Translates between shaders and their names through one table.
 */
#include "platform/render/Shader.h"

#include <array>

namespace {
// In the order of the Shader enum, whose values index this table.
constexpr std::array<std::string_view, 6> kNames = {"Toon", "Unlit", "Background", "Juice", "Vignette", "Particle"};
}

Shader ShaderFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Shader(i);
    return Shader::Toon;
}

std::string_view ShaderName(Shader shader) { return kNames[size_t(shader)]; }
