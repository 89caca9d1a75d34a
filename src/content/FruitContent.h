#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/Color.h"
#include "common/ColorGradient.h"

// One kind of ball as authored in assets/fruits.json: the procedural model
// its ball template is made from ("fruit/apple", "primitive/cube"), the
// sprite of its UI icon ("icon/fruit/apple"), the colour of its progress bar
// and the gradient of its trail, particles and juice.
struct FruitKindContent {
    std::string name;
    std::string ball;
    std::string icon;
    Color barColor;
    ColorGradient gradient;
    bool primitive = false;
};

// The ball kinds of the level catalogue. The fruit kind id of a kind is its
// index in `balls`: the fruits come first, then the primitive shapes, so
// the ids of the primitives start at fruitCount.
struct FruitContent {
    std::string file;
    std::vector<FruitKindContent> balls;
    int fruitCount = 0;

    int primitiveCount() const { return int(balls.size()) - fruitCount; }
    bool IsPrimitive(int id) const { return id >= fruitCount; }
    // The id of a kind by name, or -1.
    int Find(std::string_view name) const;
};

// Reading assets/fruits.json:
//   {"fruits": [{"name": "apple", "ball": "fruit/apple", "icon": "icon/fruit/apple",
//                "barColor": "#DB2119", "gradient": {...}}, ...],
//    "primitives": [{"name": "cube", "ball": "primitive/cube", ...}, ...]}
// Every problem is one line naming the file, the entry and the field, e.g.
//   assets/fruits.json: fruits[2].ball: "fruit/pear" is not a fruit model (apple, orange, ...)
namespace FruitContentLoader {

bool Parse(const std::string& text, const std::string& file, FruitContent& out, std::string& error);
bool Load(const std::string& path, FruitContent& out, std::string& error);
// assets/fruits.json under `assetsDir`.
std::string Path(const std::string& assetsDir);

}  // namespace FruitContentLoader
