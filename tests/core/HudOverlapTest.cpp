// Does the HUD keep out of the course's way? Every shipped level is played
// (holding the finger) and, at its start screen, on its first tile, as the
// rig reaches each later tile (while a flawless tile's praise rests), once
// the finish tile is in view and on its settled end screen, on a 9:16, a
// 19.5:9, a 4:3 and a landscape screen, the screen bounds of the baskets,
// the finish cup and its meter (the projected boxes of their meshes, so a
// little generous) are intersected with every visible HUD rectangle (texts
// by their inked glyphs). In the finish view the meter's stars must also
// show whole. A level that ends before its finish view settles has no
// finish view: its end screen is still looked at once the rig has pulled
// away. The colour schemes only recolour, so one scheme stands for all.
//
// Every finding fails, named by level, moment, HUD piece, course object and
// screen shapes. The check also fails when it finds no course objects or no
// HUD to check, so it cannot go quietly blind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/procedural/ProceduralLibrary.h"
#include "core/CameraController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelBuilder.h"
#include "core/settings/GameSettings.h"
#include "core/boot/GameBoot.h"
#include "core/settings/LevelObjectHooks.h"
#include "objects/Finish.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "common/RandomHelper.h"

namespace {
// Overlaps thinner than this (canvas units) are edges that touch.
constexpr float kMinOverlap = 8;

struct ScreenShape {
    const char* name;
    int width, height;
};
constexpr ScreenShape kShapes[] = {{"9:16", 1080, 1920}, {"19.5:9", 1080, 2340}, {"4:3", 1080, 1440}, {"landscape", 1920, 1080}};

struct Labelled {
    std::string name;
    Rect2 rect;  // canvas units
};

Rect2 Empty() { return {{1e9f, 1e9f}, {-1e9f, -1e9f}}; }
bool IsEmpty(const Rect2& r) { return r.min.x > r.max.x || r.min.y > r.max.y; }
void Grow(Rect2& r, Vec2 p) {
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
}

// The canvas rectangle that every mesh below `n` covers on screen; empty if
// nothing is drawn or a part is behind the camera.
void ScreenBounds(const Camera& cam, const Node& n, Rect2& out, bool& behind) {
    if (!n.activeSelf()) return;
    const auto* mr = n.GetComponent<MeshRenderer>();
    if (mr && mr->enabled() && mr->mesh) {
        const Vec3 lo = mr->mesh->boundsMin(), hi = mr->mesh->boundsMax();
        const Mat4 world = n.LocalToWorld();
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
            const Vec3 px = cam.WorldToScreenPoint(world.MultiplyPoint(corner));
            if (px.z <= cam.nearClipPlane) behind = true;
            Grow(out, Canvas::ScreenToCanvas({px.x, px.y}));
        }
    }
    for (const Node* c : n.children()) ScreenBounds(cam, *c, out, behind);
}

void AddObject(const Camera& cam, const Node* n, std::string name, std::vector<Labelled>& out) {
    if (!n || !n->activeInHierarchy()) return;
    Rect2 r = Empty();
    bool behind = false;
    ScreenBounds(cam, *n, r, behind);
    if (!behind && !IsEmpty(r)) out.push_back({std::move(name), r});
}

// The level's baskets, the finish cup, its meter and each meter star.
std::vector<Labelled> CourseObjects(const Camera& cam, std::vector<Labelled>& stars) {
    std::vector<Labelled> out;
    int basket = 0;
    for (const GameObj* o : LevelBuilder::instance->GOs) {
        if (o->type == GameObj::ObjectType::Basket) {
            AddObject(cam, &o->node(), "basket " + std::to_string(basket++), out);
        } else if (o->type == GameObj::ObjectType::Finish) {
            const auto* fin = static_cast<const Finish*>(o);
            AddObject(cam, fin->obj, "finish cup", out);
            if (fin->arrowTR) AddObject(cam, fin->arrowTR->parent(), "finish meter", out);
            for (size_t i = 0; i < fin->stars.size(); ++i)
                if (fin->stars[i].mr) AddObject(cam, &fin->stars[i].mr->node(), "meter star " + std::to_string(i), stars);
        }
    }
    return out;
}

std::string PathOf(const Node& n) {
    std::string path = n.name;
    for (const Node* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

// The glyphs' extent of a text as the UI pass lays it out.
Rect2 InkOf(const UIDrawItem& item, const UIText& text, const FontAtlas& font, std::vector<GlyphQuad>& glyphs) {
    const Vec2 o = item.corners[0];
    const Vec2 bottom = item.corners[3] - item.corners[0], left = item.corners[1] - item.corners[0];
    const float w = bottom.Length(), h = left.Length();
    const Vec2 ex = w > 0 ? bottom / w : Vec2(1, 0), ey = h > 0 ? left / h : Vec2(0, 1);
    const UIRect* rect = text.node().GetComponent<UIRect>();
    const float scale = rect && rect->Size().x > 0 ? w / rect->Size().x : 1.0f;
    const int a = int(text.alignment);
    TextLayoutOptions opt;
    opt.size = text.fontSize * scale * font.LineHeight() / font.pixelHeight;
    opt.wrapWidth = text.wrap ? w : 0;
    opt.alignH = a % 3 == 0 ? TextAlignH::Left : a % 3 == 1 ? TextAlignH::Center : TextAlignH::Right;
    opt.alignV = a / 3 == 0 ? TextAlignV::Top : a / 3 == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
    glyphs.clear();
    LayoutText(font, text.text, opt, glyphs);
    const float ax = opt.alignH == TextAlignH::Left ? 0 : opt.alignH == TextAlignH::Center ? w * 0.5f : w;
    const float ay = opt.alignV == TextAlignV::Top ? h : opt.alignV == TextAlignV::Middle ? h * 0.5f : 0;
    Rect2 ink = Empty();
    for (const GlyphQuad& g : glyphs) {
        Grow(ink, o + ex * (ax + g.x0) + ey * (ay + g.y0));
        Grow(ink, o + ex * (ax + g.x1) + ey * (ay + g.y1));
    }
    return ink;
}

// Every HUD graphic that shows: images by their rectangle, texts by their
// ink. Backdrops covering half the screen or more are not obstacles.
std::vector<Labelled> HudRects(const FontAtlas& font) {
    std::vector<UIDrawItem> items;
    std::vector<GlyphQuad> glyphs;
    UISystem::Current().CollectDrawItems(items);
    const Rect2 screen = Canvas::CurrentScreenArea();
    std::vector<Labelled> out;
    for (const UIDrawItem& item : items) {
        if (item.color.a < 0.05f) continue;
        Rect2 r;
        std::string name = PathOf(item.graphic->node());
        if (item.graphic->kind() == UIGraphic::Kind::Text) {
            const auto& text = static_cast<const UIText&>(*item.graphic);
            if (text.text.empty()) continue;
            r = InkOf(item, text, font, glyphs);
            name += " \"" + text.text.substr(0, 16) + "\"";
        } else {
            r = Rect2::Bounds(item.corners);
        }
        r = Rect2::Intersect(r, item.clip);
        if (IsEmpty(r) || r.Width() * r.Height() >= 0.5f * screen.Width() * screen.Height()) continue;
        out.push_back({std::move(name), r});
    }
    return out;
}

class HudOverlap : public ::testing::Test, GameEventSink {
protected:
    void OnGameEvent(const GameEvent& e) override {
        if (e.kind == GameEvent::Kind::LevelEnd) levelEnded_ = true;
        if (e.kind == GameEvent::Kind::TileComplete) framesSinceTile_ = 0;
    }

    static void SetUpTestSuite() {
        content_ = new GameContent();
        std::string error;
        if (!content_->Load(FRUITARC_ASSETS_DIR, error)) loadError_ = error;
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }
    void TearDown() override {
        driver_.reset();
        boot_.reset();
        engine_ = nullptr;
    }

    void LoadLevel(int level) {
        TearDown();
        BootOptions options;
        options.seed = 1;
        options.memoryPrefs = true;
        options.remoteConfig = false;
        options.content = content_;
        options.scene.levelFixed = level;
        boot_ = std::make_unique<GameBoot>(options);
        ASSERT_TRUE(boot_->ok()) << boot_->error();
        engine_ = &boot_->engine();
        driver_ = std::make_unique<HeadlessDriver>(*engine_);
        GameEventOutput::Current().sink = this;
        levelEnded_ = false;
        framesSinceTile_ = -1000000;
        engine_->scenes().LoadSceneNow(kGameSceneIndex);
    }

    void Touch(PointerEvent::Kind kind) {
        const ScreenInfo& s = engine_->screen();
        engine_->input().Queue({kind, {float(s.width) * 0.5f, float(s.height) * 0.5f}, 0});
    }

    // Looks at the view on every screen shape and records what collides.
    void Inspect(int level, const char* moment, bool finish = false) {
        for (const ScreenShape& shape : kShapes) {
            engine_->screen() = {shape.width, shape.height, 160, {}};
            driver_->Run(1);  // the canvases are laid out for this screen
            const Camera* cam = Camera::main();
            ASSERT_NE(cam, nullptr);
            std::vector<Labelled> stars;
            const std::vector<Labelled> course = CourseObjects(*cam, stars);
            const std::vector<Labelled> hud = HudRects(*content_->library->Font());
            courseSeen_ += int(course.size());
            hudSeen_ += int(hud.size());
            const std::string where = "level " + std::to_string(level + 1) + " " + moment + ": ";
            for (const Labelled& h : hud)
                for (const Labelled& c : course) {
                    const Rect2 both = Rect2::Intersect(h.rect, c.rect);
                    if (both.Width() >= kMinOverlap && both.Height() >= kMinOverlap)
                        Report(where + h.name + " covers " + c.name, shape.name);
                }
            // The meter's stars, once the finish is watched, show whole.
            const Rect2 screen = Canvas::CurrentScreenArea();
            for (const Labelled& s : finish ? stars : std::vector<Labelled>{}) {
                const char* edge = s.rect.min.x < screen.min.x   ? "left"
                                   : s.rect.max.x > screen.max.x ? "right"
                                   : s.rect.max.y > screen.max.y ? "top"
                                   : s.rect.min.y < screen.min.y ? "bottom"
                                                                 : nullptr;
                if (edge) Report(where + s.name + " is cut by the " + edge + " edge", shape.name);
            }
        }
        engine_->screen() = {1080, 1920, 160, {}};
    }

    // Holds the finger, pressing anew whenever a finished tile asks, until
    // the finish tile has been in view for `settle` frames (the rig has
    // arrived, fruits fly into the cup) or the level ends; false when the
    // finish never came into view.
    // Once the rig has nearly reached a new tile, while the praise for a
    // flawless tile rests in the middle, the view is looked at too.
    bool PlayToTheFinish(int level, int settle) {
        bool down = false;
        int finishFrames = 0;
        for (int f = 0; f < 60 * 60 && finishFrames < settle && !levelEnded_; ++f) {
            const bool finishView = GameController::instance->cameraController->noRotation;
            if (finishView) ++finishFrames;
            if (++framesSinceTile_ == kPraiseRests && !finishView)
                Inspect(level, ("tile " + std::to_string(GameController::instance->curGameTileIndex + 1)).c_str());
            if (down && !GameController::instance->pressed) {
                Touch(PointerEvent::Kind::Up);
                down = false;
            } else if (!down) {
                Touch(PointerEvent::Kind::Down);
                down = true;
            }
            driver_->Run(1);
        }
        return finishFrames > 0;
    }

    static inline GameContent* content_ = nullptr;
    static inline std::string loadError_;
    std::unique_ptr<GameBoot> boot_;
    Engine* engine_ = nullptr;
    std::unique_ptr<HeadlessDriver> driver_;
    // One line per finding, with the screen shapes it shows on.
    struct Finding {
        std::string what, shapes;
    };
    std::vector<Finding> found_;
    void Report(const std::string& what, const char* shape) {
        for (Finding& f : found_)
            if (f.what == what) {
                f.shapes += std::string(" ") + shape;
                return;
            }
        found_.push_back({what, shape});
    }
    static constexpr int kPraiseRests = 45;  // frames after a tile's end
    int framesSinceTile_ = -1000000;
    int courseSeen_ = 0, hudSeen_ = 0;
    bool levelEnded_ = false;
};
}  // namespace

TEST_F(HudOverlap, CourseAndHudKeepClearOnEveryLevelAndScreenShape) {
    ASSERT_TRUE(loadError_.empty()) << loadError_;
    ASSERT_NE(content_->library->Font(), nullptr);
    const int levels = int(content_->levels.size());
    for (int level = 0; level < levels; ++level) {
        LoadLevel(level);
        driver_->Run(2);
        Inspect(level, "start");
        Touch(PointerEvent::Kind::Down);
        driver_->Run(1);
        Touch(PointerEvent::Kind::Up);
        driver_->Run(150);  // the rig frames the first tile
        const std::string name = "level " + std::to_string(level + 1);
        ASSERT_TRUE(GameController::instance->gameStarted) << name;
        Inspect(level, "play");
        if (!PlayToTheFinish(level, 90)) Report(name + ": lost before the finish came into view", "");
        else if (!levelEnded_) Inspect(level, "finish", true);
        PlayToTheFinish(level, 60 * 60);
        ASSERT_TRUE(levelEnded_) << name;
        driver_->Run(60 * 3);  // the rig has pulled away, the end screen shows
        Inspect(level, "end screen");
    }
    EXPECT_GT(courseSeen_, levels * 3) << "the check found no baskets to test";
    EXPECT_GT(hudSeen_, levels * 3) << "the check found no HUD to test";

    std::printf("HUD overlaps: %zu\n", found_.size());
    for (const Finding& f : found_) std::printf("  %s [%s]\n", f.what.c_str(), f.shapes.c_str());
    EXPECT_TRUE(found_.empty()) << found_.size() << " overlaps, listed above";
}
