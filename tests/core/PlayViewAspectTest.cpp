// The play view keeps the current tile in frame on screens of any shape:
// the course camera keeps the portrait view whole and shows more around it.
#include <algorithm>
#include <cmath>

#include "common/Mathf.h"
#include "objects/GameObj.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "scenario/ScenarioFixture.h"

namespace {
// The HUD's top band, canvas units below the layout area's top.
constexpr float kTopBand = 230;
// A basket's rim, world units.
constexpr float kRim = 0.21f;
}  // namespace

TEST_F(Scenario, ThePlayViewFramesTheTileOnEveryScreenShape) {
    const struct {
        const char* what;
        int w, h;
    } screens[] = {{"9:16", 1080, 1920},          {"19.5:9 phone", 780, 1688}, {"21:9 phone", 1080, 2520},
                   {"4:3 tablet", 768, 1024},     {"landscape window", 1600, 900}};
    Rect2 portrait;  // the tile's extent on the 9:16 screen, canvas units
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        Load(Fixtures::kTwoTiles);
        engine->screen() = {s.w, s.h, 160, {}};
        // The start screen's play control takes a touch in the screen's middle.
        const Vec2 middle(float(s.w) * 0.5f, float(s.h) * 0.5f);
        Frames(2);
        engine->input().Queue({PointerEvent::Kind::Down, middle, 0});
        Frames(1);
        engine->input().Queue({PointerEvent::Kind::Up, middle, 0});
        Frames(1);
        ASSERT_TRUE(Game().gameStarted);
        Frames(150);  // the rig arrives and the follow settles

        const Camera* cam = Camera::main();
        const Rect2 layout = Canvas::CurrentLayoutArea();
        Rect2 tile{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const GameObj* o : Game().curGameObjs) {
            // Points around each landing spot, as wide as a basket's rim.
            for (int k = 0; k < 16; ++k) {
                const float a = float(k) * (2 * Mathf::PI / 16);
                const Vec3 px = cam->WorldToScreenPoint(o->point->Position() + Vec3(std::cos(a), 0, std::sin(a)) * kRim);
                ASSERT_GT(px.z, 0);
                const Vec2 c = Canvas::ScreenToCanvas({px.x, px.y});
                tile.min = {std::min(tile.min.x, c.x), std::min(tile.min.y, c.y)};
                tile.max = {std::max(tile.max.x, c.x), std::max(tile.max.y, c.y)};
            }
        }
        EXPECT_GT(tile.min.x, layout.min.x);
        EXPECT_LT(tile.max.x, layout.max.x);
        EXPECT_GT(tile.min.y, layout.min.y);
        EXPECT_LT(tile.max.y, layout.max.y - kTopBand);
        // The same place and size on the canvas as on the portrait screen.
        if (s.w == 1080 && s.h == 1920) portrait = tile;
        for (float d : {tile.min.x - portrait.min.x, tile.min.y - portrait.min.y, tile.max.x - portrait.max.x,
                        tile.max.y - portrait.max.y})
            EXPECT_NEAR(d, 0, 2);
        TearDown();
        SetUp();
    }
}
