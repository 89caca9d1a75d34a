#include "platform/render/TrailRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

TrailRenderer::~TrailRenderer() { RenderWorld::Get().trails.Remove(slot_); }

void TrailRenderer::OnEnable() {
    Clear();
    RenderWorld::Get().trails.Add(this, slot_);
}

void TrailRenderer::OnDisable() { RenderWorld::Get().trails.Remove(slot_); }

void TrailRenderer::DropOld(double now) {
    while (count_ > 0 && now - oldestTime_ > time) {
        --count_;
        if (count_ > 0) oldestTime_ = points_[Wrap(head_ + kMaxPoints - count_)].time;
    }
}

void TrailRenderer::Update() {
    if (count_ == 0 && !emitting) return;  // idle: nothing to forget or record
    // The clock's own inline read: a hundred trails ask every frame.
    double now = Engine::Current().clock().time();
    DropOld(now);
    if (!emitting) return;
    Vec3 p = node().Position();
    if (count_ > 0 && Vec3::Distance(newest_, p) < minVertexDistance) return;
    points_[size_t(head_)] = {p, now};
    head_ = int(Wrap(head_ + 1));
    newest_ = p;
    if (count_ == 0) oldestTime_ = now;
    if (count_ < kMaxPoints) ++count_;
    else oldestTime_ = points_[size_t(head_)].time;  // a full ring wrote over its oldest point
}
