#include "objects/ObjectTweens.h"

#include "platform/render/Material.h"
#include "platform/scene/Node.h"

// TODO(tween): route these through the tweening library once its target API lands.
namespace ObjectTweens {

void Kill(Node&, bool) {}

void ScaleTo(Node& node, Vec3 target, float, float, float) { node.localScale = target; }

void RotateLocalZBy(Node&, float, float, float) {}

void LocalYTo(Node&, float, float, float, Motion) {}

void MaterialColorTo(Material& material, Node&, std::string_view property, Color color, float) {
    material.SetColor(property, color);
}

}  // namespace ObjectTweens
