/*
 * Keeps one pad of the array wide and in the active colour while the others stay narrow. A reset
 * applies these states at once and makes pad 0 current; each NextSpring tweens the old pad down
 * and the next one up, then repoints `obj` and `point`.
 */
#include "objects/SpringArray.h"

#include "core/settings/LevelObjectHooks.h"
#include "objects/ObjectTweens.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace {
int ColorId() {
    static const int id = Material::PropertyToID("_Color");
    return id;
}
}  // namespace

void SpringArray::Start() { ResetObj(); }

void SpringArray::ResetObj() {
    GameObj::ResetObj();
    curSpring = 0;
    objsCount = int(objs.size());
    if (objsCount == 0) return;  // an array needs a pad; nothing to show without one
    for (int i = 0; i < objsCount; ++i) {
        if (i == 0)
            SetupSpring(i, 1, LevelObjectHooks::ActiveColor(), true);
        else
            SetupSpring(i, kNarrowScale, LevelObjectHooks::UnactiveColor(), true);
    }
    obj = objs[0];
    point = points[0];
}

void SpringArray::SetupSpring(int i, float scale, Color color, bool instant) {
    Node& body = *objs[size_t(i)];
    // The renderer list may be shorter than the body list; a pad without a renderer is only
    // scaled.
    MeshRenderer* mr = size_t(i) < objsMR.size() ? objsMR[size_t(i)] : nullptr;
    const Vec3 target{scale, 1, scale};
    if (instant) {
        body.localScale = target;
        if (mr) mr->material().SetColor(ColorId(), color);
        return;
    }
    ObjectTweens::ScaleTo(body, target, 1.0f, 1.0f, 1.0f);
    if (mr) ObjectTweens::MaterialColorTo(mr->material(), ColorId(), color, 1.0f);
}

void SpringArray::NextSpring() {
    if (objsCount == 0) return;
    SetupSpring(curSpring % objsCount, kNarrowScale, LevelObjectHooks::UnactiveColor(), false);
    ++curSpring;
    // The counter itself keeps growing and only the index wraps: with three pads, a count of 3
    // gives pad 0.
    const int next = curSpring % objsCount;
    SetupSpring(next, 1, LevelObjectHooks::ActiveColor(), false);
    obj = objs[size_t(next)];
    point = points[size_t(next)];
}
