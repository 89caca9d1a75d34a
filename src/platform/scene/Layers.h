#pragma once
#include <string_view>

// Named layers of the engine. The game's own layer numbers (balls, baskets,
// spikes) are added with their names so content can refer to them by name.
namespace LayerNames {
inline constexpr int Default = 0;
inline constexpr int UI = 5;

// Layer number for a name, or -1 when the name is unknown.
int NameToLayer(std::string_view name);
// Name of a layer number, or "" when unnamed.
std::string_view LayerToName(int layer);
}  // namespace LayerNames
