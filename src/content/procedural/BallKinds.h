#pragma once
#include <string_view>
#include <vector>

#include "common/Color.h"
#include "common/ColorGradient.h"
#include "content/procedural/ProceduralModel.h"
#include "content/procedural/SpriteRaster.h"

// A kind of ball the player shoots: a fruit, or a primitive shape for the
// primitives cocktail. `color` is the kind's own colour (its icon, its
// progress bar); `gradient` colours its trail, particles and juice (for a
// fruit with a different inside, such as kiwi or watermelon, the flesh).
struct BallKind {
    const char* name;
    Color color;
    ColorGradient gradient;
};

// Ball models have a body of unit diameter centred on the origin (scale the
// part tree by the ball's diameter); a stem and leaf may stick out above.
namespace BallKinds {

const std::vector<BallKind>& Fruits();
const std::vector<BallKind>& Primitives();
const BallKind* FindFruit(std::string_view name);
const BallKind* FindPrimitive(std::string_view name);

// Parts: "body" always; "stem", "leaf" and a few kind-specific ones
// ("seeds", "flesh") where the fruit has them. An unknown name gives a model
// without parts.
ProceduralModel BuildFruit(std::string_view name);
// Parts: "body".
ProceduralModel BuildPrimitive(std::string_view name);

// Flat icons for the UI, `size` pixels square, on a transparent background.
SpriteData BuildFruitIcon(std::string_view name, int size = 128);
SpriteData BuildPrimitiveIcon(std::string_view name, int size = 128);

}  // namespace BallKinds
