#pragma once

class ProceduralLibrary;
struct FruitContent;

// Offers the interface's sprites to the sprite registry that UI images name:
// the generated UI sprites by their short names ("panel", "bar", "gem", ...,
// and the tutorial's "hand") and each ball kind's icon by its library name
// ("icon/fruit/apple"). Each is drawn the first time a screen shows it (or
// at ResolveAll); sprites already registered are kept. The library must
// outlive the registry.
namespace GameSprites {

void Register(ProceduralLibrary& library, const FruitContent* kinds = nullptr);

}  // namespace GameSprites
