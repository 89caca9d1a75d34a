/*
 * Looks layer names and numbers up in one constant table, scanned from the front in both
 * directions; numbers without an entry, such as 3 or 6, read as unnamed.
 */
#include "platform/scene/Layers.h"

namespace {
struct NamedLayer {
    std::string_view name;
    int layer;
};
constexpr NamedLayer kLayers[] = {
    {"Default", 0},       {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
    {"UI", 5},            {"BallInBasket", 9},  {"BallInFly", 10},     {"Basket", 11},
    {"Spike", 12},
};
}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    for (const auto& l : kLayers)
        if (l.name == name) return l.layer;
    return -1;
}

std::string_view LayerNames::LayerToName(int layer) {
    for (const auto& l : kLayers)
        if (l.layer == layer) return l.name;
    return {};
}
