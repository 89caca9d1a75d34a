/*
 * Turns a scheme number into fog settings and into colours and textures on the shared materials.
 * SetColorScheme does the work; ColorScheme only stores a new number first. CurrentToColorScheme
 * edits the scheme list alone, so its result shows once that scheme is next applied.
 */
#include "theme/ColorSettings.h"

#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

void ColorSettings::SetColorScheme() {
    const int k = curColorScheme - 1;
    // The size is cast to int so that an empty list gives -1 rather than a huge unsigned value.
    // With four schemes, number 4 gives k = 3 and passes, while 5 gives 4 and returns.
    if (k > int(colorSchemes.size()) - 1) return;
    // Below 1 is no scheme number; nothing calls it so, but do not index with it.
    if (k < 0) return;
    // The leading :: picks the struct, because inside this class the bare name means the
    // ColorScheme method.
    const ::ColorScheme& s = colorSchemes[size_t(k)];

    RenderSettings::Current().fogColor = s.fog;
    RenderSettings::Current().fogStartDistance = s.fogStart;
    RenderSettings::Current().fogEndDistance = s.fogEnd;

    if (bgMat) {
        bgMat->SetColor("_TopColor", s.bgTop);
        bgMat->SetColor("_BottomColor", s.bgBottom);
    }

    static const std::shared_ptr<Texture> none;
    SetToonMat(springCenterMat.get(), s.scMain, s.scHighlight, s.scShadow, s.scMatcap, none);
    SetToonMat(springRimMat.get(), s.srMain, s.srHighlight, s.srShadow, s.srMatcap, none);
    SetToonMat(springCrossMat.get(), s.scrMain, s.scrHighlight, s.scrShadow, s.scrMatcap, none);
    SetToonMat(cupMat.get(), s.cupMain, s.cupHighlight, s.cupShadow, s.cupMatcap, none);
    SetToonMat(stopperMat.get(), s.smMain, s.smHighlight, s.smShadow, s.smMatcap, none);
    SetToonMat(stopperStripeMat.get(), s.ssMain, s.ssHighlight, s.ssShadow, s.ssMatcap, none);
    SetToonMat(spikesHighMat.get(), s.shMain, s.shHighlight, s.shShadow, s.shMatcap, none);
    SetToonMat(tileMat.get(), s.tMain, s.tHighlight, s.tShadow, s.tMatcap, s.tTex);
}

void ColorSettings::ColorScheme(int i) {
    curColorScheme = i;
    SetColorScheme();
}

void ColorSettings::CurrentToColorScheme(int i) {
    const int from = curColorScheme - 1;
    const int to = i - 1;
    const int count = int(colorSchemes.size());
    // The current number is checked too, since ColorScheme stores a number even when nothing is
    // applied. The list never grows here: a copy can only overwrite an existing scheme.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    colorSchemes[size_t(to)] = colorSchemes[size_t(from)];
}

void ColorSettings::SetToonMat(Material* mat, Color main, Color highlight, Color shadow,
                               const std::shared_ptr<Texture>& matcap, const std::shared_ptr<Texture>& tex) {
    // A missing material is skipped, so the other groups still get their colours.
    if (!mat) return;
    mat->SetColor("_Color", main);
    mat->SetColor("_HColor", highlight);
    mat->SetColor("_SColor", shadow);
    mat->SetTexture("_MatCap", matcap);
    mat->SetTexture("_MainTex", tex);
    if (matcap) mat->EnableKeyword(ShaderKeywords::MatCap);
    else mat->DisableKeyword(ShaderKeywords::MatCap);
}
