/*
 * Turns an authored level into child nodes of a root. Each piece is placed and turned first, then
 * filled in by its kind's builder, and the floor is added once every piece exists.
 */
#include "content/LevelTemplate.h"

#include <memory>
#include <string>

#include "content/LevelDecor.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
void BuildPiece(Node& root, const LevelPiece& piece, int index) {
    Node& n = root.scene().CreateNode(std::string(piece.TemplateName()) + "_" + std::to_string(index), &root);
    n.localPosition = piece.position;
    n.localRotation = Quat::Euler(piece.rotation);
    if (piece.kind) piece.kind->build(n, piece);  // a piece made in code may have no kind
}
}  // namespace

namespace LevelTemplate {

void Build(Node& root, const LevelContent& level) {
    // One counter runs through all three lists: with 3 objects and 2 obstacles, the first marker
    // is gemSpawn_5.
    int index = 0;
    for (const LevelPiece& piece : level.objects) BuildPiece(root, piece, index++);
    for (const LevelPiece& piece : level.obstacles) BuildPiece(root, piece, index++);
    for (const Vec3& at : level.gems) {
        Node& marker = root.scene().CreateNode("gemSpawn_" + std::to_string(index++), &root);
        marker.localPosition = at;
        ObjectTemplates::BuildRewardSpawn(marker);
    }
    // Last, so the pieces above keep their sibling indices.
    LevelDecor::BuildFloor(root, level);
}

Template Make(const LevelContent& level) {
    // The returned template may run after the caller's level is gone, so the lambda shares
    // ownership of one constant copy.
    auto shared = std::make_shared<const LevelContent>(level);
    return {level.name.empty() ? level.file : level.name, [shared](Node& root) { Build(root, *shared); }};
}

}  // namespace LevelTemplate
