// The debug menu over the real game scene: its opener pauses flights without
// shooting, Close resumes them, and the camera nudges act at once and last.
#include "core/DebugMenu.h"

#include <cmath>

#include "core/CameraController.h"
#include "core/GameBall.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "scenario/ScenarioFixture.h"

namespace {

struct Debug : Scenario {
    DebugMenu* menu = nullptr;

    // Load comes first because Build needs the loaded scene and its camera controller. TapControl
    // reads `menu`, so a test calls this before it taps anything.
    void LoadWithMenu() {
        Load(Fixtures::kTwoTiles);
        menu = &DebugMenu::Build(engine->scene(), *Game().cameraController);
    }
    // Keeps the order of gameBalls, so two lists taken at different times can be compared index by
    // index as long as no ball starts or ends its flight in between.
    std::vector<Vec3> FlyingPositions() const {
        std::vector<Vec3> out;
        for (GameBall* b : GameController::instance->gameBalls)
            if (b->state == GameBall::BallState::BallInFly) out.push_back(b->node().Position());
        return out;
    }
    // A press and release on the named control of the menu's canvas.
    void TapControl(const std::string& name, bool lift = true) {
        // A failed ASSERT here leaves only TapControl, not the test that called it. The search
        // ignores whether a node is active, so finding a control does not prove that it shows.
        Node* node = FindIn(menu->node(), name);
        ASSERT_NE(node, nullptr) << name;
        const Rect2 r = node->GetComponent<UIRect>()->WorldRect();
        // The control's rectangle is in canvas units while pointer events are given in screen
        // positions, so its centre is converted before it is queued.
        const Vec2 at = Canvas::CanvasToScreen((r.min + r.max) * 0.5f);
        engine->input().Queue({PointerEvent::Kind::Down, at, 0});
        // Down and up each get a frame of their own, so the press is handled before the release
        // arrives. With `lift` false the finger stays down after the call.
        Frames(1);
        if (!lift) return;
        engine->input().Queue({PointerEvent::Kind::Up, at, 0});
        Frames(1);
    }
    // Depth first, the node itself before its children, so the first match in child order wins
    // when a name occurs twice. Gives null when no node matches.
    static Node* FindIn(Node& root, const std::string& name) {
        if (root.name == name) return &root;
        for (Node* c : root.children())
            if (Node* found = FindIn(*c, name)) return found;
        return nullptr;
    }
};

TEST_F(Debug, OpenerPausesFlightsWithoutAShotAndCloseResumesThem) {
    LoadWithMenu();
    StartPlay();
    Press();
    Frames(20);
    Release();
    Frames(1);
    ASSERT_FALSE(FlyingPositions().empty());
    // Counted after the play shot has been released and before the menu is touched, so one more
    // shot at the end can only come from the tap on the opener.
    const size_t shots = Of(GameEvent::Kind::Shot).size();

    TapControl("DEBUG");
    EXPECT_TRUE(Game().paused);
    EXPECT_TRUE(menu->debugPanel->activeSelf());
    const std::vector<Vec3> frozen = FlyingPositions();
    const float time = Game().gameTime;
    Frames(30);
    EXPECT_EQ(Of(GameEvent::Kind::Shot).size(), shots) << "the touch that opened the menu shot nothing";
    // Exact equality is meant: while paused neither the clock nor a ball may creep, even by a
    // rounding error, over the 30 frames.
    EXPECT_EQ(Game().gameTime, time);
    const std::vector<Vec3> still = FlyingPositions();
    ASSERT_EQ(still.size(), frozen.size());
    for (size_t i = 0; i < still.size(); ++i) EXPECT_EQ(still[i], frozen[i]) << "ball " << i;

    TapControl("CLOSE");
    EXPECT_FALSE(Game().paused);
    EXPECT_FALSE(menu->debugPanel->activeSelf());
    Frames(5);
    EXPECT_GT(Game().gameTime, time);
    EXPECT_NE(FlyingPositions(), frozen);
}

TEST_F(Debug, NudgesApplyAtOnceUndoExactlyAndLastWhilePaused) {
    LoadWithMenu();
    StartPlay();
    CameraController& camera = *Game().cameraController;
    Frames(60);  // the play view has settled
    const Vec3 rotation = camera.rotation;

    menu->Open();
    menu->Up();
    EXPECT_FLOAT_EQ(camera.rotation.x, rotation.x + menu->stepY);
    EXPECT_NEAR(camera.node().EulerAngles().x, camera.rotation.x, 1e-3f) << "applied at once";
    menu->Down();
    // Compared exactly, unlike the cases below: one step up and one down must give back the
    // starting angle without drift.
    EXPECT_EQ(camera.rotation.x, rotation.x);

    struct Case {
        // A plain function pointer is enough since the lambdas capture nothing; each gets the menu
        // as its argument. The expected changes are read from the menu's own step fields, so other
        // step sizes need no change here.
        void (*nudge)(DebugMenu&);
        Vec3 rotationBy, positionBy;
    };
    DebugMenu& m = *menu;
    const Case cases[] = {
        {[](DebugMenu& d) { d.Left(); }, {0, m.stepX, 0}, {}},
        {[](DebugMenu& d) { d.Right(); }, {0, -m.stepX, 0}, {}},
        {[](DebugMenu& d) { d.Far(); }, {}, {0, 0, -m.stepFar}},
        {[](DebugMenu& d) { d.Near(); }, {}, {0, 0, m.stepFar}},
        {[](DebugMenu& d) { d.TransferPlus(); }, {}, {0, m.stepPosY, 0}},
        {[](DebugMenu& d) { d.TransferMinus(); }, {}, {0, -m.stepPosY, 0}},
    };
    for (const Case& c : cases) {
        // Nudges add up over the loop, so each case measures from the pose the previous one left
        // behind.
        const Vec3 r0 = camera.rotation, p0 = camera.position;
        c.nudge(m);
        EXPECT_LT((camera.rotation - (r0 + c.rotationBy)).Length(), 1e-4f);
        EXPECT_LT((camera.position - (p0 + c.positionBy)).Length(), 1e-4f);
        // A case that moves the position is checked on the camera's local position, the others on
        // the rig's yaw. The yaw difference is taken modulo 360, so 359 and -1 count as the same
        // angle.
        if (c.positionBy != Vec3())
            EXPECT_LT((camera.cameraTR->localPosition - camera.position).Length(), 1e-5f) << "applied at once";
        else
            EXPECT_NEAR(std::remainder(camera.node().EulerAngles().y - camera.rotation.y, 360.0f), 0, 1e-3f);
    }
    menu->Far();
    const Vec3 nudged = camera.cameraTR->localPosition;
    Frames(30);
    EXPECT_EQ(camera.cameraTR->localPosition, nudged) << "paused: the pose stays as applied";
}

TEST_F(Debug, RestartLoadsTheGameSceneAgain) {
    LoadWithMenu();
    Frames(2);
    // Taken after the first load has settled, so exactly one more load must follow from the tap on
    // RESTART.
    const int loads = engine->scenes().LoadCount();
    TapControl("DEBUG");
    TapControl("RESTART");
    Frames(2);
    EXPECT_EQ(engine->scenes().LoadCount(), loads + 1);
    EXPECT_EQ(engine->scene().buildIndex(), kGameSceneIndex);
}

// The game scene carries the menu only when the front end asks for it.
TEST(DebugMenuOption, TheGameSceneBuildsTheMenuOnlyWhenAsked) {
    for (bool asked : {false, true}) {
        BootOptions options;
        options.seed = 1;
        options.memoryPrefs = true;
        options.remoteConfig = false;
        options.scene.debugMenu = asked;
        GameBoot boot(options);
        ASSERT_TRUE(boot.ok()) << boot.error();
        boot.engine().scenes().LoadSceneNow(kGameSceneIndex);
        int menus = 0;
        // Adds one for each root node that holds a menu; a menu deeper in the tree would not be
        // counted.
        for (Node* n : boot.engine().scene().RootNodes()) menus += n->GetComponent<DebugMenu>() != nullptr;
        EXPECT_EQ(menus, asked ? 1 : 0) << asked;
    }
}

}  // namespace
