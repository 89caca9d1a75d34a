#pragma once
#include "platform/scene/Component.h"

class Node;
class Scene;
class StandInAdsKit;
class UIText;

// The stand-in kit's cards, on a canvas of their own above everything the
// game draws: the full-screen card of a rewarded or interstitial
// advertisement (its dimmed backdrop takes every touch, so nothing under it
// is pressed) and the preview banner along the bottom edge (which takes
// none). Each frame it advances the kit's card by real time and shows what
// the kit holds; the kit adds one to every scene (StandInAdsKit::OnSceneBuilt).
class StandInAdsOverlay : public Component {
public:
    static constexpr int kCanvasOrder = 1000;  // above the game's and the debug menu's canvases

    static StandInAdsOverlay& Build(Scene& scene, StandInAdsKit& kit);

    // Built by Build.
    Node* card = nullptr;        // backdrop and panel, for either kind
    Node* placeLabel = nullptr;  // the placement's name (preview)
    Node* closeButton = nullptr;
    Node* skipButton = nullptr;  // rewarded, during the countdown: closes without the reward
    Node* banner = nullptr;
    UIText* title = nullptr;
    UIText* message = nullptr;
    UIText* place = nullptr;

    void Update() override;

private:
    // Brings the nodes in line with the kit's card; texts change only when
    // the card or its whole seconds do.
    void Show(const StandInAdsKit* kit);

    int shownKind_ = -1;
    int shownSeconds_ = -1;
};
