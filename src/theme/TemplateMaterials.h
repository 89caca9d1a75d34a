#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Color.h"

class Material;

// The materials object templates draw with, by the procedural part's
// material name. The course slots a colour scheme rewrites ("springCenter",
// "springRim", "springCross", "cup", "stopper", "stopperStripe", "tile",
// "spikes") are one shared material each, so recolouring a slot recolours
// every object at once; other kinds get one material per name and colour.
// The colour manager can take the slots from Shared(), or install its own
// source with SetSource(). Each thread has its own slots, source and cache,
// as it has its own engine and content.
class TemplateMaterials {
public:
    using Source = std::function<std::shared_ptr<Material>(const std::string& name, Color color)>;

    static std::shared_ptr<Material> Get(const std::string& name, Color color);
    // The shared material of a course slot (made on first use).
    static std::shared_ptr<Material> Shared(const std::string& slot);
    static bool IsCourseSlot(const std::string& name);
    // Replaces the default source; an empty source restores it.
    static void SetSource(Source source);
    // Drops the cached materials (tests).
    static void Clear();
};
