#pragma once
#include <memory>

class ChestRoom;
class Material;
class Node;
class Scene;
class UICurrencyAdder;
struct CustomizeSettings;

// The chest room as the game scene shows it: a full-screen panel that
// swallows touches, six chests in two rows, the three keys, the key-reward
// and decline buttons, and its particles on an overlay stage.
namespace ChestRoomTemplate {

inline constexpr int kChests = 6;

// Builds the room under `canvas` (a canvas node, or a full-screen rect on
// one), inactive; ChestRoom::Open() shows it. `bgMat` (may be null) is the
// background material whose "_Flash" flashes at an opening, `adder` (may be
// null) flies the revealed gems into the counter. `skins` must outlive the
// scene.
ChestRoom& Build(Scene& scene, Node& canvas, const CustomizeSettings* skins, std::shared_ptr<Material> bgMat,
                 UICurrencyAdder* adder);

}  // namespace ChestRoomTemplate
