/*
 * Pins down the order in which component hooks run, from creation through frames to destruction
 * and scene loads. Probes append their hooks to one shared log, and the tests compare it with the
 * exact sequence expected, clearing it first to drop hooks that do not matter. Awake and OnEnable
 * run as soon as a component becomes active, Start and Update come from the frame loop, and
 * destruction is carried out at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {
// Global, so entries written by OnDestroy remain after their probe is gone.
std::vector<std::string> g_log;

// Logs every hook as "<name>.<hook>".
struct Probe : Component {
    std::string id;
    explicit Probe(std::string n) : id(std::move(n)) {}
    void Log(const char* hook) { g_log.push_back(id + "." + hook); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnDisable() override { Log("OnDisable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// On its first Update, creates another probe.
struct Spawner : Probe {
    using Probe::Probe;
    bool spawned = false;
    void Update() override {
        Probe::Update();
        // Without this guard every frame would add another probe and the second frame's log would
        // not match.
        if (spawned) return;
        spawned = true;
        CreateNode("child").AddComponent<Probe>("late");
    }
};

struct LifecycleTest : ::testing::Test {
    // Built anew for each test, before SetUp clears the log.
    EngineFixture f;
    void SetUp() override { g_log.clear(); }
};
}  // namespace

TEST_F(LifecycleTest, OrderWithinFramesAndLateCreation) {
    f.scene().CreateNode("a").AddComponent<Spawner>("a");
    f.scene().CreateNode("b").AddComponent<Probe>("b");
    // Both hooks ran inside AddComponent; no frame has passed yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_log.clear();
    f.Frames(1);
    // Starts of the frame come before any Update; Updates in creation order.
    // The probe made during a.Update is awake at once but starts next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "late.Awake", "late.OnEnable",
                                               "b.Update"}));
    g_log.clear();
    f.Frames(1);
    // The late probe starts before any Update of this frame, but updates last because it was
    // created last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "a.Update", "b.Update", "late.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoUpdateAndReenableRerunsHook) {
    Node& n = f.scene().CreateNode("n");
    n.AddComponent<Probe>("p");
    f.Frames(1);
    g_log.clear();
    n.SetActive(false);
    f.Frames(2);
    n.SetActive(true);
    f.Frames(1);
    // There is no second Start: it ran in the first frame, and enabling again repeats only
    // OnEnable.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndStartForEnable) {
    Node& parent = f.scene().CreateNode("parent");
    parent.SetActive(false);
    // The child is active in itself but inactive through its parent, so its components do not
    // wake.
    Node& child = f.scene().CreateNode("child", &parent);
    auto& p = child.AddComponent<Probe>("p");
    // Disabled before it was ever awake, so that waking and enabling can be seen as separate
    // steps.
    p.SetEnabled(false);
    f.Frames(2);
    EXPECT_TRUE(g_log.empty());
    parent.SetActive(true);  // awake, but disabled: no enable, no start
    f.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake"}));
    p.SetEnabled(true);
    f.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

// Components that wait many frames to be woken keep their place: when
// woken together they start in creation order, whatever woke them first.
TEST_F(LifecycleTest, LongWaitingComponentsStartInCreationOrder) {
    Node& a = f.scene().CreateNode("a");
    Node& b = f.scene().CreateNode("b");
    Node& c = f.scene().CreateNode("c");
    a.SetActive(false);
    c.SetActive(false);
    a.AddComponent<Probe>("a");
    auto& pb = b.AddComponent<Probe>("b");
    // This one is already awake, since its node is active, but it is disabled before any frame
    // could start it.
    pb.SetEnabled(false);
    c.AddComponent<Probe>("c");
    f.Frames(5);
    // Woken in the reverse of creation order on purpose; c must still start after a.
    c.SetActive(true);
    a.SetActive(true);
    g_log.clear();
    f.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "c.Start", "a.Update", "c.Update"}));
    pb.SetEnabled(true);
    g_log.clear();
    f.Frames(1);
    // Starting last does not put b at the end: its Update returns to its place between a and c.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty) {
    Node& n = f.scene().CreateNode("n");
    Node& child = f.scene().CreateNode("child", &n);
    child.AddComponent<Probe>("c");
    // Weak handles read as empty once their node is destroyed, where a plain reference would
    // dangle.
    Weak<Node> handle(&n);
    Weak<Node> childHandle(&child);
    f.Frames(1);
    g_log.clear();
    Destroy(&n);
    EXPECT_TRUE(handle);  // still there until the frame ends
    f.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    // Asked between frames, so the next frame still updates it, then it goes.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Update", "c.OnDisable", "c.OnDestroy"}));
    // Destroying the parent took the child with it.
    EXPECT_EQ(f.scene().NodeCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    Node& n = f.scene().CreateNode("n");
    Weak<Node> handle(&n);
    Destroy(&n, 0.5f);
    f.Frames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(handle);
    // Now 31/60 s, past the delay.
    f.Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheNode) {
    Node& n = f.scene().CreateNode("n");
    auto& a = n.AddComponent<Probe>("a");
    n.AddComponent<Probe>("b");
    f.Frames(1);
    g_log.clear();
    Destroy(&a);
    f.Frames(1);
    // Unlike a component on a destroyed node, one destroyed by itself gets no further Update; its
    // closing hooks still wait for the end of the frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(n.components().size(), 1u);
}

TEST_F(LifecycleTest, TemplateWiresTreeBeforeAwake) {
    struct Holder : Component {
        Node* wired = nullptr;
        bool sawWiredInAwake = false;
        // The pointer is set only at the end of the builder below, so this is true only if Awake
        // waits for the whole tree.
        void Awake() override { sawWiredInAwake = wired && wired->GetComponent<Probe>(); }
    };
    Template t{"thing", [](Node& root) {
                   auto& h = root.AddComponent<Holder>();
                   Node& part = root.scene().CreateNode("part", &root);
                   part.localPosition = {0, 1, 0};
                   part.AddComponent<Probe>("part");
                   h.wired = &part;
               }};
    Node& parent = f.scene().CreateNode("parent");
    parent.localPosition = {10, 0, 0};
    // The position is in world space: with the parent at x = 10, the root still ends up at x = 1.
    Node& a = f.scene().Instantiate(t, {1, 2, 3}, Quat::Euler(0, 90, 0), &parent);
    EXPECT_TRUE(a.GetComponent<Holder>()->sawWiredInAwake);
    EXPECT_EQ(a.parent(), &parent);
    Vec3 p = a.Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // The part sits 1 above the root; rotation about y keeps it there.
    EXPECT_NEAR(a.Find("part")->Position().y, 3, 1e-5);
    // Each instance is a fresh tree.
    Node& b = f.scene().Instantiate(t);
    // Shared parts would let one instance change another.
    EXPECT_NE(b.Find("part"), a.Find("part"));
}

TEST(SceneLoadTest, OldSceneIsGoneBeforeNewSceneStartsAndStaticsSurvive) {
    g_log.clear();
    Engine engine(EngineFixture::MakeConfig());
    static int survivor = 0;
    // Both are static because a local struct cannot use the automatic variables of the function
    // around it, and the handle must outlive the scene that holds the loader.
    static std::shared_ptr<const SceneLoad> load;
    struct Loader : Component {
        void Update() override {
            // Asks only once, while no load is held.
            if (!load) load = Engine::Current().scenes().LoadSceneAsync(1);
        }
    };
    for (int index : {0, 1})
        engine.scenes().Register(index, "s" + std::to_string(index), [index](Scene& s) {
            s.CreateNode("n").AddComponent<Probe>("s" + std::to_string(index));
        });
    engine.scenes().LoadSceneNow(0);
    HeadlessDriver driver(engine);
    driver.Run(1);
    survivor = 7;
    g_log.clear();
    engine.scene().CreateNode("loader").AddComponent<Loader>();
    driver.Run(1);  // the loader asks for the load; the old scene unloads at the end of this frame
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone);
    // The old scene still gets its full frame, and nothing of the new scene has been built yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"s0.Update", "s0.OnDisable", "s0.OnDestroy"}));
    driver.Run(1);  // new scene builds, starts and updates in this one
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.scene().buildIndex(), 1);
    // The log was not cleared, so this also shows that the old scene's last hook came before the
    // new scene's first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"s0.Update", "s0.OnDisable", "s0.OnDestroy", "s1.Awake",
                                               "s1.OnEnable", "s1.Start", "s1.Update"}));
    EXPECT_EQ(survivor, 7);
    // Let go of the static handle, or the loader would take the load as already asked for if this
    // test ran again in the same process.
    load.reset();
    // Scene time starts at the load frame.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    driver.Run(1);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 1.0f / 60.0f);
}

TEST_F(LifecycleTest, NodesMadeByDyingHooksGoWithThem) {
    // OnDestroy makes a child under the dying node and moves another away.
    struct Messy : Component {
        Node* keep = nullptr;
        void OnDestroy() override {
            // The new node is active, so its probe wakes at once, in the middle of its parent's
            // destruction.
            scene().CreateNode("late", &node()).AddComponent<Probe>("late");
            // Moving to the top level must not save a node whose destruction is already under way.
            if (keep) keep->SetParent(nullptr);
        }
    };
    Node& root = f.scene().CreateNode("root");
    Node& child = f.scene().CreateNode("child", &root);
    auto& messy = root.AddComponent<Messy>();
    messy.keep = &child;
    f.Frames(1);
    g_log.clear();
    Destroy(&root);
    f.Frames(1);
    EXPECT_EQ(f.scene().NodeCount(), 0u);
    // The late probe gets matching opening and closing hooks but no Start or Update, as it never
    // lives to see a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
    f.engine.scenes().UnloadActive();  // must not trip over anything left behind
}

TEST_F(LifecycleTest, DisabledOrIdleComponentsAloneArePassedOver) {
    struct Idler : Probe {
        using Probe::Probe;
        // Lets the test set the idle state from outside the component.
        void Idle(bool idle) { SetUpdateIdle(idle); }
    };
    struct Case {
        const char* id;
        bool enabled, idle;
    };
    // Covers the four combinations, so each reason for being passed over is seen alone and
    // together with the other.
    const Case cases[] = {{"plain", true, false}, {"disabled", false, false}, {"idle", true, true},
                          {"both", false, true}};
    std::vector<Idler*> probes;
    for (const Case& c : cases) probes.push_back(&f.scene().CreateNode(c.id).AddComponent<Idler>(c.id));
    // Gets the first Start calls out of the way, so later logs hold only updates.
    f.Frames(1);
    for (size_t i = 0; i < probes.size(); ++i) {
        probes[i]->SetEnabled(cases[i].enabled);
        probes[i]->Idle(cases[i].idle);
    }
    // Drops the OnDisable entries written by the loop above.
    g_log.clear();
    f.Frames(1);
    // Being disabled or being idle is each enough to miss the Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"plain.Update"}));
    // Woken and enabled again, each keeps its place in the order.
    for (Idler* p : probes) {
        p->SetEnabled(true);
        // "both" needs this as well as the line above; lifting only one of its two states would
        // leave it passed over.
        p->Idle(false);
    }
    g_log.clear();
    f.Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"plain.Update", "disabled.Update", "idle.Update", "both.Update"}));
}
