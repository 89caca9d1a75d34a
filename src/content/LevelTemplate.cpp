#include "content/LevelTemplate.h"

#include <memory>
#include <type_traits>

#include "content/LevelDecor.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
void BuildPiece(Node& root, const LevelPiece& piece, int index) {
    Node& n = root.scene().CreateNode(std::string(piece.TemplateName()) + "_" + std::to_string(index), &root);
    n.localPosition = piece.position;
    n.localRotation = Quat::Euler(piece.rotation);
    std::visit(
        [&n](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, BasketParams>) ObjectTemplates::BuildBasket(n, p);
            else if constexpr (std::is_same_v<P, SpringParams>) ObjectTemplates::BuildSpring(n, p);
            else if constexpr (std::is_same_v<P, SpringArrayParams>) ObjectTemplates::BuildSpringArray(n, p);
            else if constexpr (std::is_same_v<P, FinishParams>) ObjectTemplates::BuildFinish(n, p);
            else if constexpr (std::is_same_v<P, RotatorParams>) ObjectTemplates::BuildRotator(n, p);
            else if constexpr (std::is_same_v<P, SinRotatorParams>) ObjectTemplates::BuildSinRotator(n, p);
            else if constexpr (std::is_same_v<P, Rotator1Params>) ObjectTemplates::BuildRotator1(n, p);
            else if constexpr (std::is_same_v<P, WallParams>) ObjectTemplates::BuildWall(n, p);
            else if constexpr (std::is_same_v<P, MoverParams>) ObjectTemplates::BuildMover(n, p);
            else if constexpr (std::is_same_v<P, GatesParams>) ObjectTemplates::BuildGates(n, p);
        },
        piece.params);
}
}  // namespace

namespace LevelTemplate {

void Build(Node& root, const LevelContent& level) {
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
    auto shared = std::make_shared<const LevelContent>(level);
    return {level.name.empty() ? level.file : level.name, [shared](Node& root) { Build(root, *shared); }};
}

}  // namespace LevelTemplate
