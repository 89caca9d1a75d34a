// A ball dressed on a pooled shell is the same ball as one built fresh from
// its template: same look, same physics, awake once its node is active.
#include <gtest/gtest.h>

#include "core/BallTemplate.h"
#include "core/GameBall.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {
// Values are compared across the two balls, while component pointers are checked against their own
// node. Both nodes must already carry the collider, body and GameBall, which are dereferenced
// unchecked, and `dressed` must be active for the last check to hold.
void ExpectSameBall(Node& fresh, Node& dressed) {
    EXPECT_EQ(fresh.name, dressed.name);
    EXPECT_EQ(fresh.GetComponent<SphereCollider>()->radius, dressed.GetComponent<SphereCollider>()->radius);
    EXPECT_EQ(fresh.GetComponent<Rigidbody>()->drag, dressed.GetComponent<Rigidbody>()->drag);
    const GameBall& a = *fresh.GetComponent<GameBall>();
    const GameBall& b = *dressed.GetComponent<GameBall>();
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.mesh, b.mesh);
    // Sampled off centre, because at 0.5 an even blend of two colours looks the same with their
    // order swapped.
    EXPECT_EQ(a.ballGradient.Evaluate(0.3f), b.ballGradient.Evaluate(0.3f));
    EXPECT_EQ(a.meshRenderer->mesh, b.meshRenderer->mesh);
    EXPECT_EQ(a.meshRenderer->sharedMaterial(), b.meshRenderer->sharedMaterial());
    EXPECT_EQ(a.meshRenderer->node().localScale, b.meshRenderer->node().localScale);
    EXPECT_EQ(b.meshRenderer->node().parent(), &dressed);
    EXPECT_EQ(a.trail->time, b.trail->time);
    EXPECT_EQ(a.trail->startWidth, b.trail->startWidth);
    EXPECT_EQ(a.trail->endWidth, b.trail->endWidth);
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(a.trail->colorGradient.Evaluate(t), b.trail->colorGradient.Evaluate(t)) << t;
    // Matching values would not reveal a reference to another ball's component, so each cached
    // pointer must lead back to its own node.
    EXPECT_EQ(a.rb, fresh.GetComponent<Rigidbody>());
    EXPECT_EQ(b.rb, dressed.GetComponent<Rigidbody>());
    EXPECT_EQ(b.trail, dressed.GetComponent<TrailRenderer>());
    EXPECT_TRUE(b.trail->isActiveAndEnabled());
}
}  // namespace

TEST(BallTemplate, AShellDressedByTheTemplateMatchesAFreshBallOfEachLook) {
    EngineFixture f;
    // The looks differ in model, gradient and radius (0.03 against 0.05), so a value that ignores
    // the look cannot match both.
    const BallLook looks[] = {
        {"fruit/apple", ColorGradient::TwoColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1)), 0.03f},
        {"primitive/sphere", ColorGradient::Solid(Color(0, 0, 1, 1)), 0.05f},
    };
    for (const BallLook& look : looks) {
        SCOPED_TRACE(look.model);
        ASSERT_TRUE(BallTemplate::IsKnownModel(look.model));
        const Template t = BallTemplate::Make(look);
        Node& fresh = f.scene().Instantiate(t);

        Node& shell = f.scene().CreateNode("ball");
        // Switched off before any component is added, so the shell is built and dressed while
        // inactive.
        shell.SetActive(false);
        BallTemplate::BuildShell(shell);
        EXPECT_FALSE(shell.GetComponent<TrailRenderer>()->isActiveAndEnabled());
        // Runs the template's build step on the existing node, where Instantiate above supplies
        // its own.
        t.build(shell);
        shell.SetActive(true);
        ExpectSameBall(fresh, shell);
    }
}
