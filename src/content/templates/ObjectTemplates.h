#pragma once
#include "content/templates/ObjectParams.h"
#include "platform/scene/Template.h"

class Node;

// Recipes for every placed object and obstacle. Each Build* fills `root`
// with the object's node layout (landing node, body and parts from the
// procedural models), its component with the authored fields from the
// params, its colliders (the hazards' solid parts on the Spike layer, cups
// on the Basket layer, the gem's trigger) and its effects. Each *Template
// wraps the builder as a Template that captures the params.
namespace ObjectTemplates {

// "point" > "base" (body, flips) > "pad", "rim", "cross", "jump", "spike".
// The spike part's collider covers the landing spot once the body is over.
void BuildSpring(Node& root, const SpringParams& p);
// 2 to 4 pads "point<i>" > "body<i>" > "rim<i>", 0.1 apart, pad 0 current.
void BuildSpringArray(Node& root, const SpringArrayParams& p);
// "point" > "body": the bowl sits `radius` ahead of the landing node, where
// the landing disc is centred; the bowl's colliders move and scale with it.
void BuildBasket(Node& root, const BasketParams& p);
// "cup" > "point"; "meter" > "arrow", "star0".."star2"; "finishLine".
void BuildFinish(Node& root, const FinishParams& p);
// The node turns; "bar" > "stripes", "hub".
void BuildRotator(Node& root, const RotatorParams& p);
void BuildSinRotator(Node& root, const SinRotatorParams& p);
// "p1" and "p3" reference nodes and the placed bar "p2".
void BuildRotator1(Node& root, const Rotator1Params& p);
// "segment0".. rising segments.
void BuildWall(Node& root, const WallParams& p);
// "m1": the sliding block.
void BuildMover(Node& root, const MoverParams& p);
// "g1", "g2": the leaves.
void BuildGates(Node& root, const GatesParams& p);
// "gem" with a trigger on the root and the pickup effect "parts".
void BuildGem(Node& root, const GemParams& p);
// An empty marker where a gem may appear.
void BuildRewardSpawn(Node& root);

Template SpringTemplate(const SpringParams& p = {});
Template SpringArrayTemplate(const SpringArrayParams& p = {});
Template BasketTemplate(const BasketParams& p = {});
Template FinishTemplate(const FinishParams& p = {});
Template RotatorTemplate(const RotatorParams& p = {});
Template SinRotatorTemplate(const SinRotatorParams& p = {});
Template Rotator1Template(const Rotator1Params& p = {});
Template WallTemplate(const WallParams& p = {});
Template MoverTemplate(const MoverParams& p = {});
Template GatesTemplate(const GatesParams& p = {});
Template GemTemplate(const GemParams& p = {});
Template RewardSpawnTemplate();

}  // namespace ObjectTemplates
