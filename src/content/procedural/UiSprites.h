#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/procedural/Sdf2D.h"
#include "content/procedural/SpriteRaster.h"

// The interface's sprites, drawn from signed-distance shapes. White sprites
// (panel, button, icons) take their colour from the UI image's tint; gem,
// star, key and the chests carry their own colours.
namespace UiSprites {

// "panel", "button", "bar", "circle", "gem", "star", "check", "arrow",
// "close", "play", "key", "chest", "chest_open", "lock", "gear",
// "sound_on", "sound_off", "vibration_on", "vibration_off", "rays",
// "restore", "info".
std::vector<std::string> Names();

// Renders a sprite `size` pixels high (the bar is four times as wide);
// panels, buttons and the bar come with nine-slice borders. Unknown names
// give an empty sprite.
SpriteData Build(std::string_view name, int size = 128);

// The single shape of a one-colour sprite, for a distance-field version;
// empty for the multi-coloured ones.
Sdf::Shape MonoShape(std::string_view name);

}  // namespace UiSprites
