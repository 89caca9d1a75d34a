/*
 * Assembles the chest room in code and wires it to its ChestRoom component. Build creates the
 * panel and the component first, because Chest and the button handlers need a room to call, then
 * adds chests, keys and buttons and fills the room's pointers as it goes. BuildParticles puts the
 * two particle systems on a separate stage and hands them to the room. Everything ends up
 * inactive, and activating the panel later starts the room's own setup, which relies on this
 * wiring being complete.
 */
#include "customize/ChestRoomTemplate.h"

#include <string>
#include <utility>

#include "content/templates/OverlayStage.h"
#include "customize/ChestRoom.h"
#include "customize/ChestRoomBtn.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/UIButton.h"

namespace ChestRoomTemplate {

namespace {
// Apart from the blend screen's and the showcase's stages.
constexpr Vec3 kStageOrigin{200, 0.7f, -100};
constexpr Vec2 kChestSize{280, 280};
// With 280-unit chests a 320 step leaves 40 units between columns. The rows sit at 220 and -160,
// leaving 100 units between them.
constexpr float kChestGapX = 320, kChestRowY = 220;
const Color kBackdrop(0.08f, 0.05f, 0.2f, 0.85f);
const Color kGold(1, 0.85f, 0.3f, 1);

// Touch catching is off unless asked for, so decorations such as rays, icons and labels do not
// take a tap meant for the button or chest they lie on.
UIImage& Image(UIRect& rect, const char* sprite, Color color = Color::White(), bool hit = false) {
    UIImage& img = rect.node().AddComponent<UIImage>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = hit;
    return img;
}

UIText& Text(UIRect& rect, const char* text, float size, Color color = Color::White()) {
    UIText& t = rect.node().AddComponent<UIText>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

// A pressable button with a squeezing face and a label.
UIButton& Button(Node& parent, const char* name, Vec2 at, Vec2 size, const char* label, Color face) {
    UIRect& rect = UiBuild::CreateRect(parent, name, at, size);
    Image(rect, "button", face, true);
    UIButton& b = rect.node().AddComponent<UIButton>();
    // The face rect squeezes as a whole; the label is its child.
    b.scaleObjects = {&rect};
    UIRect& text = UiBuild::CreateRect(rect.node(), "label", {0, 4}, size);
    Text(text, label, 56, Color(0.2f, 0.12f, 0.3f, 1));
    return b;
}

ChestRoomBtn& Chest(Node& parent, int i, ChestRoom& room) {
    // Indexes run left to right, upper row first: chest 4 gets x = (1 - 1) * 320 = 0 and y = -220
    // + 60 = -160. The formula covers two rows only; an index of 6 or more would land on top of
    // the second row.
    const float x = (float(i % 3) - 1) * kChestGapX;
    const float y = i < 3 ? kChestRowY : -kChestRowY + 60;
    UIRect& rect = UiBuild::CreateRect(parent, "chest" + std::to_string(i), {x, y}, kChestSize);
    ChestRoomBtn& c = rect.node().AddComponent<ChestRoomBtn>();
    // Rays first, so they lie behind the chest; the prize parts are turned
    // half a turn to read right once the chest has turned.
    UIRect& rays = UiBuild::CreateRect(rect.node(), "rays", {0, 0}, kChestSize * 1.5f);
    rays.node().SetLocalEulerAngles({0, 180, 0});
    Image(rays, "rays", kGold);
    c.rays = &rays.node();
    c.bgImg = &Image(rect, "chest", Color::White(), true);
    UIRect& icon = UiBuild::CreateRect(rect.node(), "icon", {0, 20}, {170, 170});
    icon.node().SetLocalEulerAngles({0, 180, 0});
    // No sprite yet: ChestRoomBtn::SetupBtn supplies it when the chest turns out to hold a skin.
    c.iconImg = &Image(icon, "");
    UIRect& badge = UiBuild::CreateRect(rect.node(), "badge", {0, 40}, {240, 90});
    badge.node().SetLocalEulerAngles({0, 180, 0});
    UIRect& gem = UiBuild::CreateRect(badge.node(), "gem", {-70, 0}, {80, 80});
    Image(gem, "gem");
    UIRect& count = UiBuild::CreateRect(badge.node(), "count", {40, 0}, {150, 90});
    c.currencyCountText = &Text(count, "", 64);
    c.currencyNode = &badge.node();
    c.btn = &rect.node().AddComponent<UIButton>();
    // The index is captured by value because the loop variable is gone by the time of a tap. It
    // must match the chest's place in room.btns, which holds as Build appends the chests in the
    // same order.
    c.btn->onClick.Subscribe([&room, i] { room.OpenChest(i); });
    return c;
}

void BuildParticles(Scene& scene, ChestRoom& room) {
    Node& stage = OverlayStage::Build(scene, "ChestStage", kStageOrigin);
    Node& burstNode = scene.CreateNode("openParts", &stage);
    ParticleSystem& burst = burstNode.AddComponent<ParticleSystem>();
    // One puff of 40 particles for each Play, which OpenChest calls after moving the node to the
    // opened chest.
    burst.burstCount = 40;
    burst.startSpeed = {0.3f, 0.7f};
    burst.startSize = {0.015f, 0.04f};
    burst.startLifetime = {0.6f, 1.1f};
    burst.gravityModifier = 0.08f;
    burst.startColor.mode = ParticleSystem::ColorMode::RandomBetweenTwo;
    burst.startColor.color = kGold;
    burst.startColor.color2 = Color::White();
    room.openParts = &burst;

    Node& bgNode = scene.CreateNode("bgParts", &stage);
    ParticleSystem& bg = bgNode.AddComponent<ParticleSystem>();
    bg.looping = true;
    bg.burstCount = 0;
    // Twelve new particles per simulated second, each living 3 to 5, keep roughly 36 to 60 in
    // view. The room raises simulationSpeed after an opening, so the same particles race instead
    // of growing in number.
    bg.rateOverTime = 12;
    bg.shape = ParticleSystem::ShapeKind::Sphere;
    bg.shapeRadius = 0.5f;
    bg.startSpeed = {0.02f, 0.08f};
    bg.startSize = {0.008f, 0.02f};
    bg.startLifetime = {3, 5};
    bg.gravityModifier = 0;
    bg.endAlphaFactor = 0;
    bg.startColor.color = Color(1, 1, 1, 0.6f);
    bg.simulationSpeed = ChestRoom::kIdleSpeed;
    room.bgParts = &bg;
    // Has to follow the creation of both nodes, since the layer is given to what the stage holds
    // at this moment.
    OverlayStage::SetLayerDeep(stage, LayerNames::UI);
    burstNode.SetActive(false);  // the room shows its particles while it is open
    bgNode.SetActive(false);
}
}  // namespace

ChestRoom& Build(Scene& scene, Node& canvas, const CustomizeSettings* skins, std::shared_ptr<Material> bgMat,
                 UICurrencyAdder* adder) {
    UIRect& panel = UiBuild::CreateStretchedRect(canvas, "chestRoom");
    Image(panel, "", kBackdrop, true);  // swallows the touches meant for the game below
    ChestRoom& room = panel.node().AddComponent<ChestRoom>();
    room.settings = skins;
    // The three opened looks share one image, so the badge or the icon with rays is what tells the
    // prizes apart.
    room.btnsSpr = {"chest", "chest_open", "chest_open", "chest_open"};
    room.bgMat = std::move(bgMat);
    room.currencyAdder = adder;

    UIRect& title = UiBuild::CreateRect(panel.node(), "title", {0, 620}, {900, 140});
    Text(title, "OPEN THE CHESTS", 84, kGold);
    for (int i = 0; i < kChests; ++i) room.btns.push_back(&Chest(panel.node(), i, room));

    UIRect& keys = UiBuild::CreateRect(panel.node(), "keys", {0, -420}, {480, 140});
    room.keyNode = &keys.node();
    for (int k = 0; k < ChestRoom::kKeys; ++k) {
        // Keys stand at x = -150, 0 and 150. As OpenChest fades the highest index first, they
        // vanish from the right.
        UIRect& key = UiBuild::CreateRect(keys.node(), "key" + std::to_string(k), {(float(k) - 1) * 150, 0}, {130, 130});
        room.keysImg[size_t(k)] = &Image(key, "key");
    }
    // Takes the same spot as the key row. The two never show together: ResetKeys shows the keys
    // and hides this button, and spending the last key does the reverse.
    UIButton& more = Button(panel.node(), "rewardKeys", {0, -420}, {560, 150}, "+3 KEYS", kGold);
    more.onClick.Subscribe([&room] { room.RewardPressed(); });
    room.rewardKeysBtn = &more.node();
    UIButton& no = Button(panel.node(), "no", {0, -600}, {400, 120}, "NO, THANKS", Color(0.85f, 0.85f, 0.9f, 1));
    no.onClick.Subscribe([&room] { room.NoPressed(); });
    room.noBtn = &no.node();

    BuildParticles(scene, room);
    // Last, so that the first Open() is a real activation and finds all chests, keys and particles
    // in place.
    panel.node().SetActive(false);
    return room;
}

}  // namespace ChestRoomTemplate
