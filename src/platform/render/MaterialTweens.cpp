/*
 * Starts tweens on a Material by handing Tweens::To a getter and setter pair, a key, the end value
 * and the duration. The getters and setters cast the Object back to Material and turn the key back
 * into a property id. Values are written through Material's own setters, so a running tween shows
 * on every renderer that shares the material.
 */
#include "platform/render/MaterialTweens.h"

#include "platform/render/Material.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {
// Keys are property ids; the fade key is offset so it never equals a colour
// tween's key (a fade and a colour tween of one property are different tweens).
constexpr intptr_t kFadeKeyBase = intptr_t(1) << 30;

void GetColor(Object& target, intptr_t key, float* out) {
    Color c = static_cast<Material&>(target).GetColor(int(key));
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}
void SetColor(Object& target, intptr_t key, const float* v) {
    static_cast<Material&>(target).SetColor(int(key), Color(v[0], v[1], v[2], v[3]));
}
void GetFloat(Object& target, intptr_t key, float* out) { out[0] = static_cast<Material&>(target).GetFloat(int(key)); }
void SetFloat(Object& target, intptr_t key, const float* v) { static_cast<Material&>(target).SetFloat(int(key), v[0]); }
void GetAlpha(Object& target, intptr_t key, float* out) {
    out[0] = static_cast<Material&>(target).GetColor(int(key - kFadeKeyBase)).a;
}
// Reads the colour afresh on each write and replaces only its alpha, so the r, g and b set
// meanwhile by a colour tween survive.
void SetAlpha(Object& target, intptr_t key, const float* v) {
    auto& m = static_cast<Material&>(target);
    Color c = m.GetColor(int(key - kFadeKeyBase));
    c.a = v[0];
    m.SetColor(int(key - kFadeKeyBase), c);
}
}  // namespace

Tween MaterialTweens::ColorTo(Material& m, std::string_view property, Color to, float duration) {
    return ColorTo(m, Material::PropertyToID(property), to, duration);
}

Tween MaterialTweens::ColorTo(Material& m, int propertyId, Color to, float duration) {
    return Tweens::To(m, GetColor, SetColor, propertyId, to, duration);
}

Tween MaterialTweens::ColorTo(Material& m, Color to, float duration) { return ColorTo(m, "_Color", to, duration); }

Tween MaterialTweens::FloatTo(Material& m, std::string_view property, float to, float duration) {
    return Tweens::To(m, GetFloat, SetFloat, Material::PropertyToID(property), to, duration);
}

// With id 5 for "_Color", say, the key is 1073741824 + 5 = 1073741829, and GetAlpha and SetAlpha
// subtract the base to get 5 back.
Tween MaterialTweens::FadeTo(Material& m, float alpha, float duration) {
    return Tweens::To(m, GetAlpha, SetAlpha, kFadeKeyBase + Material::PropertyToID("_Color"), alpha, duration);
}

int MaterialTweens::Kill(Material& m, bool complete) { return TweenSystem::Current().Kill(m, complete); }
