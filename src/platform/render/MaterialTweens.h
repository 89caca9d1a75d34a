#pragma once
#include <string_view>

#include "common/Color.h"
#include "platform/tween/Tween.h"

class Material;

// Tweens of a material's colour and float properties by name, on the tween
// library's generic entry point. The material is the tween target: kill or
// complete a material's tweens with Kill / Complete below (or through the
// tween system with the material as target). Keep the material alive (hold
// its shared_ptr) while its tweens run; a destroyed material ends them.
class MaterialTweens {
public:
    static Tween ColorTo(Material& material, std::string_view property, Color to, float duration);
    // By property id (Material::PropertyToID), for callers that cache it.
    static Tween ColorTo(Material& material, int propertyId, Color to, float duration);
    // "_Color".
    static Tween ColorTo(Material& material, Color to, float duration);
    static Tween FloatTo(Material& material, std::string_view property, float to, float duration);
    // Alpha of "_Color" only.
    static Tween FadeTo(Material& material, float alpha, float duration);

    static int Kill(Material& material, bool complete = false);
    static int Complete(Material& material) { return Kill(material, true); }
};
