// Templates of the flying gem and of the markers where gems may appear.
#include "content/procedural/ObjectModels.h"
#include "objects/FlyingReward.h"
#include "objects/RewardSpawn.h"
#include "content/templates/ModelNodes.h"
#include "content/templates/ObjectEffects.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"

namespace ObjectTemplates {

// Everything sits on the root: the trigger, the FlyingReward and the pickup effect, so they move
// as one.
void BuildGem(Node& root, const GemParams& p) {
    ModelNodes m(root, "gem", [] { return ObjectModels::Gem(); });
    auto& trigger = root.AddComponent<SphereCollider>();
    // As a trigger the sphere reports a ball's touch without pushing the ball off its path.
    trigger.isTrigger = true;
    trigger.radius = p.triggerRadius;
    auto& g = root.AddComponent<FlyingReward>();
    g.ampl = p.ampl;
    g.freq = p.freq;
    g.horRot = p.horRot;
    g.parts = &ObjectEffects::Add(root, ObjectEffects::Kind::GemPickup, "parts");
}

// A marker has neither a model nor a collider, so it is not seen and nothing can hit it.
void BuildRewardSpawn(Node& root) { root.AddComponent<RewardSpawn>(); }

Template GemTemplate(const GemParams& p) {
    return {"gem", [p](Node& root) { BuildGem(root, p); }};
}
// There are no params to keep, so the lambda captures nothing.
Template RewardSpawnTemplate() {
    return {"reward_spawn", [](Node& root) { BuildRewardSpawn(root); }};
}

}  // namespace ObjectTemplates
