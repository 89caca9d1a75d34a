#pragma once
#include <memory>
#include <string>
#include <vector>

#include "theme/ColorScheme.h"

class Material;

// The colour scheme asset: the nine shared materials of the course, the
// authored schemes and the number of the current one (counted from 1:
// scheme n is colorSchemes[n - 1]). Applying a scheme rewrites the shared
// materials and the scene fog, so every object using them changes at once.
// The asset outlives scene loads; the materials keep the last scheme applied.
class ColorSettings {
public:
    std::shared_ptr<Material> bgMat;  // background shader: "_TopColor", "_BottomColor"
    std::shared_ptr<Material> springCenterMat;
    std::shared_ptr<Material> springRimMat;
    std::shared_ptr<Material> springCrossMat;
    std::shared_ptr<Material> cupMat;
    std::shared_ptr<Material> stopperMat;
    std::shared_ptr<Material> stopperStripeMat;
    std::shared_ptr<Material> tileMat;
    std::shared_ptr<Material> spikesHighMat;
    int curColorScheme = 1;
    std::vector<::ColorScheme> colorSchemes;

    // Applies scheme number curColorScheme; a number past the last scheme
    // changes nothing.
    void SetColorScheme();
    // Makes scheme i current and applies it.
    void ColorScheme(int i);
    // Copies the current scheme into scheme number i (textures by
    // reference); changes no material. An authoring aid.
    void CurrentToColorScheme(int i);

    // Writes one toon material: colours, matcap and main texture (an empty
    // texture clears it), and the matcap keyword on exactly when there is one.
    static void SetToonMat(Material* mat, Color main, Color highlight, Color shadow,
                           const std::shared_ptr<Texture>& matcap, const std::shared_ptr<Texture>& tex);
};
