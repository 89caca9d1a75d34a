#pragma once

class ProceduralLibrary;
struct FruitContent;

// Puts the interface's sprites into the sprite registry that UI images name:
// the generated UI sprites by their short names ("panel", "bar", "gem", ...,
// and the tutorial's "hand")
// and each ball kind's icon by its library name ("icon/fruit/apple").
// Sprites already registered are kept.
namespace GameSprites {

void Register(ProceduralLibrary& library, const FruitContent* kinds = nullptr);

}  // namespace GameSprites
