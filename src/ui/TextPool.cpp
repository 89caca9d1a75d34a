/*
 * Hands out a fixed set of text nodes by game time: a placement takes the first slot whose last
 * placement is old enough, works out its lane, restarts its tweens and stamps the time. Setup must
 * run once the pool is filled, since it sizes the arrays that run parallel to it. The fade is a
 * separate routine, tied to its placement by a counter per slot.
 */
#include "ui/TextPool.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/TextMesh3D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

void TextPool::Setup() {
    poolCount = int(pool.size());
    // With game time counted from 0, -10 leaves every slot free for a tOffset of up to 10 seconds.
    poolTime.assign(size_t(poolCount), -10.0f);
    texts.assign(size_t(poolCount), nullptr);
    placements_.resize(size_t(poolCount), 0);  // kept: fades may still be running
    for (int i = 0; i < poolCount; ++i) texts[size_t(i)] = pool[size_t(i)]->GetComponentInChildren<TextMesh3D>(true);
}

// The lowest free index wins, so lanes fill from the middle outwards. With tOffset 1, a slot
// placed at 5.0 is free again from 6.0.
int TextPool::FreeSlot(float globalGameTime, float tOffset) const {
    for (int i = 0; i < poolCount; ++i)
        if (globalGameTime >= poolTime[size_t(i)] + tOffset) return i;
    return -1;
}

// Measured with speed, not the caller's tOffset; a text whose fade has already hidden its node no
// longer counts.
bool TextPool::AnyShowing(float globalGameTime) const {
    for (int i = 0; i < poolCount; ++i)
        if (globalGameTime < poolTime[size_t(i)] + speed && pool[size_t(i)]->activeSelf()) return true;
    return false;
}

Vec3 TextPool::RowPlace(int slot, Vec3 xyz, float globalGameTime) {
    if (!AnyShowing(globalGameTime)) rowAt_ = xyz;
    // Slots 0, 1, 2, 3, 4... sit at 0, -1, +1, -2, +2... lane widths, along
    // the camera's level right so the row reads straight across the screen.
    const float across = float((slot + 1) / 2) * (slot % 2 == 1 ? -1.0f : 1.0f);
    Vec3 right = Vec3::Right();
    if (const Camera* cam = Camera::main()) {
        // Flattened to the ground plane; when the camera's right is nearly vertical too little is
        // left to normalise, so world right stays.
        const Vec3 r = cam->node().TransformDirection(Vec3::Right());
        const Vec3 level(r.x, 0, r.z);
        if (level.Length() > 1e-3f) right = level.Normalized();
    }
    // Slot 3 gives (3 + 1) / 2 = 2, negated because 3 is odd: with laneWidth 0.16 it sits 0.32 to
    // the left.
    return rowAt_ + right * (across * laneWidth);
}

int TextPool::Place(const std::string& text, float globalGameTime, float tOffset, Vec3 xyz, Color color, float rise,
                    float startScale) {
    pos = xyz;
    const int i = FreeSlot(globalGameTime, tOffset);
    if (i < 0) return -1;
    // Must come before the node is activated and stamped below, or the new text would itself count
    // as showing and the row would never restart.
    xyz = RowPlace(i, xyz, globalGameTime);
    ++placements_[size_t(i)];
    Node& node = *pool[size_t(i)];
    node.SetActive(true);
    if (TextMesh3D* t = texts[size_t(i)]) {
        t->text = text;
        t->color = color;
    }
    node.SetPosition(xyz);
    poolTime[size_t(i)] = globalGameTime;
    Tweens::Kill(node);
    Tweens::MoveY(node, xyz.y + rise, speed);
    node.localScale = Vec3(startScale, startScale, startScale);
    Tweens::Scale(node, 1.0f, 0.5f).SetEase(Ease::OutBack);
    return i;
}

int TextPool::PutText(const std::string& text, float globalGameTime, float tOffset, Vec3 xyz, Color color,
                      float /*side*/) {
    return Place(text, globalGameTime, tOffset, xyz, color, yOffset, 0.5f);
}

int TextPool::PutTextX(const std::string& text, float globalGameTime, float tOffset, Vec3 xyz, Color color,
                       float side) {
    return Place(text, globalGameTime, tOffset, xyz, color, yOffset * side, 0.0f);
}

void TextPool::PutText(float globalGameTime, float tOffset, float x, float y, float z) {
    pos = Vec3(x, y, z);
    const int i = FreeSlot(globalGameTime, tOffset);
    if (i < 0) return;
    pool[size_t(i)]->SetPosition(pos);
    poolTime[size_t(i)] = globalGameTime;
}

Routine TextPool::Colorfy(int i) {
    if (i < 0 || i >= poolCount) co_return;
    TextMesh3D* text = texts[size_t(i)];
    Node* node = pool[size_t(i)];
    const unsigned placement = placements_[size_t(i)];
    float t = 0;
    Color c = text ? text->color : Color::White();
    while (true) {
        if (placements_[size_t(i)] != placement) co_return;  // the slot shows a newer text
        // At speed 1 this takes 62 steps of 0.0162 (1.0044), about a second at 60 frames per
        // second.
        if (t >= speed) {
            node->SetActive(false);
            co_return;
        }
        // A fixed step per frame, not the frame time.
        t += 0.0162f;
        c.a = std::clamp(1.0f - t / speed, 0.0f, 1.0f);
        if (text) text->color = c;
        co_await NextFrame{};
    }
}

void TextPool::CreatePool(Scene& scene, int count, Node* parent) {
    // The course is small (balls of radius 0.03): a short, quick rise.
    speed = 1;
    yOffset = 0.3f;
    laneWidth = 0.16f;  // a "+1" is about 0.13 wide
    pool.clear();
    for (int i = 0; i < count; ++i) {
        Node& n = scene.CreateNode("text" + std::to_string(i), parent);
        TextMesh3D& t = n.AddComponent<TextMesh3D>();
        t.text = "+1";
        t.characterSize = 0.22f;
        t.faceCamera = true;
        n.SetActive(false);
        pool.push_back(&n);
    }
}
