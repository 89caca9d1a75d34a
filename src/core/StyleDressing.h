#pragma once
#include "common/Color.h"

struct CustomizeSettings;

// What the catalogue's second category ("Styles") dresses in play: the
// colour of the flight-path arcs that preview the fruits' jumps. The
// selection key of the category picks the colour at every level start;
// the arcs keep their plain white until the player owns and selects a
// style.
namespace StyleDressing {

inline constexpr int kStyleCategory = 1;

// The colour for style `prefsIndex`: one per style skin of the shipped
// catalogue (cherry, lime, grape, blueberry, orange, watermelon); an index
// beyond them cycles through the same colours.
Color ArcColor(int prefsIndex);
// The arcs' colour for the stored selection: white while the selection
// names no owned skin of the category (or the catalogue has no styles).
Color SelectedArcColor(const CustomizeSettings& skins);

}  // namespace StyleDressing
