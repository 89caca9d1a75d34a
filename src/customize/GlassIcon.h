#pragma once
#include <string>

#include "content/procedural/SpriteRaster.h"

struct CoctailSetting;

// A skin button's picture of its cocktail: the showcase glass seen from the
// front, flat, with its juice in the cocktail's colours (the top of the
// gradient at the surface, its end at the bottom, as the 3D juice has them)
// and the straw and orange wheel of the 3D glass.
namespace GlassIcon {

// The sprite's name, after the two juice colours: "icon/glass/RRGGBB-RRGGBB".
std::string Name(const CoctailSetting& coctail);

// Draws the glass `size` pixels square.
SpriteData Build(const CoctailSetting& coctail, int size = 128);

// The name of the cocktail's glass sprite, drawn and registered with the
// engine's sprites the first time it is asked for.
std::string Register(const CoctailSetting& coctail);

}  // namespace GlassIcon
