/*
 * Checks services that belong to the running engine. Current makes the service on first use and
 * returns the same one until the engine dies, while Install puts a chosen implementation in its
 * place. The tests read values, addresses and a log of destructor calls to tell one instance from
 * another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/EngineService.h"
#include "support/EngineFixture.h"

namespace {
// A global, because it is read after the engine and its services are gone.
std::vector<int> g_destroyed;

struct Counter : EngineService<Counter> {
    int value = 0;
    int id = 0;
    ~Counter() override { g_destroyed.push_back(id); }
};

// An interface whose default is another class, as the ads kit's is.
struct Greeter : EngineService<Greeter> {
    virtual int Greet() const = 0;
    static std::unique_ptr<Greeter> MakeService();
};
struct QuietGreeter : Greeter {
    int Greet() const override { return 0; }
};
struct LoudGreeter : Greeter {
    int volume;
    explicit LoudGreeter(int v) : volume(v) {}
    int Greet() const override { return volume; }
};
// Defined here because make_unique needs the complete QuietGreeter, which itself derives from
// Greeter.
std::unique_ptr<Greeter> Greeter::MakeService() { return std::make_unique<QuietGreeter>(); }
}  // namespace

// What one engine's test leaves in a service never reaches the next engine,
// so no test resets a service by hand.
TEST(EngineService, EachEngineMakesItsOwnOnFirstUseAndDestroysItWithItself) {
    g_destroyed.clear();
    {
        EngineFixture f;
        Counter& c = Counter::Current();
        EXPECT_EQ(&Counter::Current(), &c) << "one per engine";
        c.value = 5;
        // Differs from the default 0, so the log shows that this very instance was destroyed.
        c.id = 1;
        f.Frames(2);
        f.engine.scenes().LoadSceneNow(0);
        EXPECT_EQ(Counter::Current().value, 5) << "it outlives frames and scene loads";
        EXPECT_TRUE(g_destroyed.empty());
    }
    // A single entry also shows that no second Counter was made along the way.
    EXPECT_EQ(g_destroyed, std::vector<int>{1}) << "destroyed with its engine";
    EngineFixture next;
    EXPECT_EQ(Counter::Current().value, 0) << "the next engine starts from the defaults";
}

TEST(EngineService, InstallReplacesTheDefaultImplementation) {
    EngineFixture f;
    EXPECT_EQ(Greeter::Current().Greet(), 0) << "the declared default";
    // The default is already in use by now, so Install must replace a living service; 7 goes to
    // the constructor.
    LoudGreeter& loud = Greeter::Install<LoudGreeter>(7);
    EXPECT_EQ(&Greeter::Current(), &loud);
    EXPECT_EQ(Greeter::Current().Greet(), 7);
}
