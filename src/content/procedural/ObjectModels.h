#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/procedural/ProceduralModel.h"

// Level objects and props as part trees, in world units of the course
// (lanes 0.1 apart, balls of radius 0.03). Part names are the handles the
// object templates wire to their components.
namespace ObjectModels {

// "point" (landing node, 0.1 up) > "base" (the body the spike cycle flips)
// > "pad", "rim", "cross", "jump" on top and "spike" underneath, whose tips
// reach above the landing spot once the base is turned over.
ProceduralModel Spring();
// "point<i>" landing nodes 0.1 apart on x, each with "body<i>" (the pad whose
// "_Color" shows the state) > "rim<i>".
ProceduralModel SpringArray(int pads = 3);
// "point" (landing node) > "body" (the bowl the size punch scales).
ProceduralModel Basket();
// "cup" (lowered as it fills) > "point"; "meter" > "arrow" (turns about z,
// 0 points up), "star0".."star2" (left to right).
ProceduralModel Finish();
// A bar along x of `length` centred on its pivot: "bar" > "stripes", "hub".
ProceduralModel RotatingBar(float length);
// "segment0".. at the wall layout's rest places, each > "stripe<i>"; one
// segment stands 0.3 tall from its pivot.
ProceduralModel Wall(int segments = 3);
// "m1": the sliding block > "stripe".
ProceduralModel Mover();
// "g1" at +0.12 and "g2" at -0.12 (closed), 0.3 up; each leaf (just under) 0.24 wide
// centred on its pivot > "g1_stripe" / "g2_stripe".
ProceduralModel Gates();
// "gem": a faceted brilliant.
ProceduralModel Gem();
// "bottom" (motor base), "glass" (the jar), "juice" (fills the jar; uv v is
// its height fraction), "top" (lid). The jar's axis runs through
// (0, y, 0.0861), where the blender drops its balls; its floor is at 0.25.
ProceduralModel Blender();
// "glass", "juice", "straw", "garnish".
ProceduralModel CocktailGlass();
// "base", "lid" (pivot on the back hinge), "lock".
ProceduralModel Chest();

// Every object name this module builds ("spring", "basket", ...) and a
// builder by name (an unknown name gives a model without parts).
std::vector<std::string> Names();
ProceduralModel Build(std::string_view name);

}  // namespace ObjectModels
