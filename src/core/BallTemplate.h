#pragma once
#include <string>

#include "common/ColorGradient.h"
#include "platform/scene/Template.h"

// The look of one fruit kind's ball.
struct BallLook {
    std::string model;  // "fruit/<kind>" or "primitive/<kind>"
    ColorGradient gradient;  // trail and particles
    float radius = 0.03f;
};

// Ball templates: a sphere body that physics drops into baskets, a GameBall,
// the fruit's mesh (one mesh per kind, shared) and a short trail.
namespace BallTemplate {

// The template builds a ball on a fresh node; on a shell from BuildShell it
// only dresses the shell in the look, so a pooled ball and a fresh one are
// the same ball.
Template Make(const BallLook& look);
void Build(Node& root, const BallLook& look);
// A ball's nodes and components without a look. Build it on an inactive
// node: nothing wakes until the node is dressed and activated.
void BuildShell(Node& root);
void Dress(Node& root, const BallLook& look);
// False when `model` names no fruit or primitive kind.
bool IsKnownModel(const std::string& model);

}  // namespace BallTemplate
