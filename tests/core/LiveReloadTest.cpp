#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/CameraController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/LevelBuilder.h"
#include "core/LiveReload.h"
#include "core/boot/GameBoot.h"
#include "core/settings/PrefKeys.h"
#include "objects/GameObj.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIText.h"
#include "ui/ContentErrorStrip.h"

namespace fs = std::filesystem;

namespace {

// The game on a copy of the shipped content, showing level 2 on the menu,
// with live reload polled before every frame as the desktop does it.
struct LiveReloadTest : ::testing::Test {
    // A folder per test: ctest runs them side by side.
    fs::path assets = fs::path(FRUITARC_TEST_TMP) / "live-reload" /
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() / "assets";
    std::unique_ptr<GameBoot> boot;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<LiveReload> reload;
    std::string original;  // levels/02.json as shipped

    void SetUp() override {
        fs::remove_all(assets.parent_path());
        fs::create_directories(assets.parent_path());
        fs::copy(FRUITARC_ASSETS_DIR, assets, fs::copy_options::recursive);
        original = Read(Level());
        BootOptions options;
        options.seed = 1;
        options.assetsDir = assets.string();
        options.memoryPrefs = true;
        options.remoteConfig = false;
        boot = std::make_unique<GameBoot>(options);
        ASSERT_TRUE(boot->ok()) << boot->error();
        Prefs::SetInt(PrefKeys::levelN, 2);
        driver = std::make_unique<HeadlessDriver>(boot->engine());
        boot->engine().scenes().LoadSceneNow(kGameSceneIndex);
        reload = std::make_unique<LiveReload>(boot->engine(), boot->content());
    }
    void TearDown() override {
        reload.reset();
        driver.reset();
        boot.reset();
        fs::remove_all(assets.parent_path());
    }

    fs::path Level() const { return assets / "levels" / "02.json"; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes as an editor saves: the file's time moves on even when two
    // saves fall in one tick of the file system's clock.
    static void Write(const fs::path& p, const std::string& text) {
        const auto before = fs::exists(p) ? fs::last_write_time(p) : fs::file_time_type{};
        std::ofstream(p, std::ios::trunc) << text;
        if (fs::last_write_time(p) <= before) fs::last_write_time(p, before + std::chrono::seconds(1));
    }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    // Frames with a poll before each, as the front end runs them; the
    // first result that is not Unchanged.
    LiveReload::Result Frames(int n) {
        LiveReload::Result seen = LiveReload::Result::Unchanged;
        for (int i = 0; i < n; ++i) {
            const LiveReload::Result r = reload->Update(1.0 / 60.0);
            if (seen == LiveReload::Result::Unchanged) seen = r;
            driver->Step();
        }
        return seen;
    }
    int Loads() const { return boot->engine().scenes().LoadCount(); }
    static LevelBuilder& Builder() { return *LevelBuilder::instance; }
    static Vec3 CameraAt() { return GameController::instance->cameraController->cameraTR->Position(); }
    ContentErrorStrip* Strip() const {
        for (Node* n : boot->engine().scene().RootNodes())
            if (ContentErrorStrip* s = n->GetComponent<ContentErrorStrip>()) return s;
        return nullptr;
    }
};

TEST_F(LiveReloadTest, AnEditedLevelIsRebuiltInPlaceWithTheCameraWhereItWas) {
    Frames(120);  // the menu view has spun a while
    ASSERT_EQ(Builder().levelGO->name, "Stairs");
    const size_t objects = Builder().GOs.size();
    const int loads = Loads();
    EXPECT_EQ(Frames(60), LiveReload::Result::Unchanged);
    EXPECT_EQ(Loads(), loads);

    const std::string edited = Replaced(
        Replaced(original, "\"Stairs\"", "\"Stairs edited\""), "    {\"template\": \"Finish\"",
        "    {\"template\": \"Spring\", \"position\": [0.0, 0.39, 7.9], \"springType\": \"StaticHorizontal\", "
        "\"line\": 2},\n    {\"template\": \"Finish\"");
    Write(Level(), edited);
    // Seen at the next poll, within half a second.
    Vec3 cameraBefore;
    LiveReload::Result result = LiveReload::Result::Unchanged;
    for (int frame = 0; frame < 31 && result == LiveReload::Result::Unchanged; ++frame) {
        cameraBefore = CameraAt();
        result = reload->Update(1.0 / 60.0);
        driver->Step();
    }
    EXPECT_EQ(result, LiveReload::Result::Reloaded);
    EXPECT_EQ(reload->changed(), "levels/02.json");
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(Builder().levelGO->name, "Stairs edited");
    ASSERT_EQ(Builder().GOs.size(), objects + 1);
    EXPECT_NEAR(Builder().GOs[objects - 1]->node().Position().z, 7.9f, 1e-4f);
    EXPECT_FALSE(GameController::instance->gameStarted);
    // The camera eased on from where it was (a frame's spin away) instead
    // of jumping back to the menu view's start (half a unit away after
    // three seconds of spin).
    EXPECT_LT((CameraAt() - cameraBefore).Length(), 0.03f);
    EXPECT_TRUE(reload->error().empty());
}

TEST_F(LiveReloadTest, ABadFileKeepsTheLastGoodLevelAndShowsItsErrorUntilFixed) {
    struct Case {
        const char* what;
        std::string text;  // "" deletes the file
        const char* file;
        const char* mentions;
    };
    const Case cases[] = {
        {"unknown value", Replaced(original, "\"StaticRadial\", \"line\": 0", "\"MoveDiagonal\", \"line\": 0"),
         "levels/02.json", "objects[4].springType"},
        {"broken JSON", original.substr(0, original.size() / 2), "levels/02.json", ""},
        // The levels stop at the gap.
        {"missing file", "", "levels/02.json", "missing; the game needs 22 level files"},
    };
    Frames(2);
    for (const Case& c : cases) {
        const GameController* playing = GameController::instance;
        const int loads = Loads();
        if (c.text.empty()) fs::remove(Level());
        else Write(Level(), c.text);
        EXPECT_EQ(Frames(40), LiveReload::Result::Failed) << c.what;
        EXPECT_EQ(reload->error().rfind(c.file, 0), 0u) << c.what << ": " << reload->error();
        EXPECT_NE(reload->error().find(c.mentions), std::string::npos) << c.what << ": " << reload->error();
        EXPECT_EQ(reload->error().find(assets.string()), std::string::npos) << "the folder's path is left out";
        // The old level plays on, with the error over it.
        EXPECT_EQ(Loads(), loads) << c.what;
        EXPECT_EQ(GameController::instance, playing) << c.what;
        EXPECT_EQ(Builder().levelGO->name, "Stairs");
        ASSERT_NE(Strip(), nullptr);
        EXPECT_TRUE(Strip()->banner->activeSelf()) << c.what;
        EXPECT_EQ(Strip()->label->text, reload->error()) << c.what;
        // Nothing changed since: no second try.
        EXPECT_EQ(Frames(40), LiveReload::Result::Unchanged) << c.what;
    }

    Write(Level(), original);
    EXPECT_EQ(Frames(40), LiveReload::Result::Reloaded);
    EXPECT_TRUE(reload->error().empty());
    Frames(1);
    ASSERT_NE(Strip(), nullptr);
    EXPECT_FALSE(Strip()->banner->activeSelf());
}

}  // namespace
