/*
 * Lays out the blend screen's row of ingredient slots and hands their parts to the GameOverNode.
 * Each slot is built as a small tree of rectangles, and the pointers collected in its GOFruitsNode
 * are how the component reaches them afterwards.
 */
#include "content/templates/GameOverPanel.h"

#include <string>

#include "cocktail/GameOverNode.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiBuild.h"

namespace BlendScreenTemplates {

namespace {
constexpr float kSlotSpacing = 260;
constexpr float kSlotsHeight = 600;  // above the canvas's centre
const Color kBarTrack(0.1f, 0.08f, 0.2f, 0.45f);
const Color kCheck(0.35f, 0.85f, 0.4f, 1);

UIImage& Image(UIRect& rect, const char* sprite, Color color) {
    UIImage& image = rect.node().AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

GOFruitsNode BuildSlot(Node& panel, int i, const Vec2& fillMinMax) {
    GOFruitsNode s;
    // Centres a row of four on x = 0: slots 0 to 3 land at -390, -130, 130 and 390, leaving 20
    // units between the 240 wide panels.
    const float x = (float(i) - 1.5f) * kSlotSpacing;
    UIRect& root = UiBuild::CreateRect(panel, "slot" + std::to_string(i), {x, kSlotsHeight}, {240, 260});
    s.nodeTR = &root.node();
    Image(root, "panel", Color(1, 1, 1, 0.85f));
    UIRect& fruit = UiBuild::CreateRect(root.node(), "fruit", {0, 0}, {150, 150});
    s.fruitTR = &fruit.node();
    // The track has the bar's full width, fillMinMax.y, while the fill starts at fillMinMax.x.
    UIRect& track = UiBuild::CreateRect(root.node(), "track", {0, -90}, {fillMinMax.y, 24});
    Image(track, "bar", kBarTrack);
    // The bar grows to the right from the track's left end.
    UIRect& fill = UiBuild::CreateRect(track.node(), "fill", {-0.5f * fillMinMax.y, 0}, {fillMinMax.x, 24});
    // With the pivot on the left edge, the position set next places that edge, and a change of
    // width moves only the right end.
    fill.SetPivot({0, 0.5f});
    fill.SetAnchoredPosition({-0.5f * fillMinMax.y, 0});
    s.fill = &Image(fill, "bar", Color::White());
    UIRect& check = UiBuild::CreateRect(root.node(), "check", {0, 20}, {120, 120});
    s.check = &Image(check, "check", kCheck);
    s.check->SetEnabled(false);
    return s;
}
}  // namespace

GameOverNode& BuildGameOverPanel(Node& panel, JuceAnimation& shaker, const LevelsSettings* levels) {
    // Added before the slots because its fillMinMax range sizes their bars.
    auto& g = panel.AddComponent<GameOverNode>();
    for (int i = 0; i < GameOverNode::kSlots; ++i) g.fruitsNode[size_t(i)] = BuildSlot(panel, i, g.fruitFillMinMax);
    g.shakerTR = &shaker;
    g.levelsSettings = levels;
    return g;
}

}  // namespace BlendScreenTemplates
