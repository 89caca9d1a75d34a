#pragma once
#include <string>
#include <vector>

#include "common/Vec3.h"
#include "content/LevelPieces.h"

// A level as authored in assets/levels/NN.json: its placed objects in the
// order the balls visit them, its obstacles and the markers where gems may
// appear.
struct LevelContent {
    std::string file;  // the path it was read from
    std::string name;
    std::vector<LevelPiece> objects;
    std::vector<LevelPiece> obstacles;
    std::vector<Vec3> gems;
};

// Reading level files. Every problem is reported as one line naming the
// file, the entry and the field, e.g.
//   assets/levels/07.json: objects[3].springType: "MoveDiagonal" is not one of Custom, StaticHorizontal, ...
namespace LevelContentLoader {

bool Parse(const std::string& text, const std::string& file, LevelContent& out, std::string& error);
bool Load(const std::string& path, LevelContent& out, std::string& error);
// assets/levels/00.json, 01.json, ... in order, stopping at the first index
// without a file. Fails on the first bad file.
bool LoadAll(const std::string& assetsDir, std::vector<LevelContent>& out, std::string& error);
// The path of level `index` under `assetsDir`.
std::string LevelPath(const std::string& assetsDir, int index);

}  // namespace LevelContentLoader
