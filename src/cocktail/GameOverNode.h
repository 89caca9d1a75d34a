#pragma once
#include <array>
#include <functional>
#include <vector>

#include "cocktail/CoctailSnapshot.h"
#include "cocktail/GOFruitsNode.h"
#include "common/Vec2.h"
#include "platform/scene/Component.h"

class JuceAnimation;
class Node;
struct LevelsSettings;

// The end-of-level blend screen: one slot per ingredient of the active
// cocktail (icon, bar in the fruit's colour, check mark once complete) next
// to the blender. The UI controller shows it and drives its steps in order:
// ShakerInit, then IncreaseFruit(i) / DecreaseFruit(i) per ingredient
// (holding HoldSeconds(i) between them), and for a finished cocktail
// ScaleDownSlots, HideSlots with ScaleJuice, and JuiceTheBalls.
//
// The bars go from the "before" progress to the "after" one. Show() passes
// both as snapshots (the level may be stored already); a panel activated
// without Show() reads them from the cocktail controller: the stored
// progress before the level and its settled amounts after it.
class GameOverNode : public Component {
public:
    static constexpr int kSlots = 4;
    static constexpr float kHoldComplete = 0.7f;  // a slot whose ingredient is now full
    static constexpr float kHoldMissing = 1.5f;

    // Authored.
    std::array<GOFruitsNode, kSlots> fruitsNode{};
    JuceAnimation* shakerTR = nullptr;
    const LevelsSettings* levelsSettings = nullptr;  // bar colours
    // The fruit icon of a fruit kind, lent by the UI controller.
    std::function<Node*(int fruitKind)> getFruit;
    int maxCoctailBalls = 24;  // balls that stand for a complete cocktail

    int increasingN = -1;  // the slot whose bar is filling; -1 for none
    std::array<float, kSlots> sinOffset{1, 1, 1, 1};
    float sin = 0;
    std::array<float, kSlots> curProgressFillAmmount{};
    std::array<float, kSlots> progressFillAmmount{};
    Vec2 fruitFillMinMax{24, 157};
    std::vector<int> fruitsAddtional;  // balls each ingredient throws in for this level

    // Shows the panel with the bars moving from `before` to `after`.
    void Show(const CoctailSnapshot& before, const CoctailSnapshot& after);

    void Start() override;
    // Lays out the slots; runs before the panel's first frame.
    void SetFruits();
    void SetupFruit(int i, int fruitIndex);
    void UpdateBar(int i);
    // Shows the blender loaded with the balls of the old progress.
    void ShakerInit();
    void IncreaseFruit(int i);
    void DecreaseFruit(int i);
    void ScaleDownSlots();
    void HideSlots();
    void ScaleJuice();
    void JuiceTheBalls();
    // Every frame from the level's start on, shown or not.
    void UPD(float delta);

    int IngredientCount() const { return after_.IngredientCount(); }
    // How long the end routine holds slot i between its pop and its settle.
    float HoldSeconds(int i) const { return after_.IsComplete(i) ? kHoldComplete : kHoldMissing; }

private:
    void SetBarWidth(int i, float width);
    // The snapshots from the cocktail controller, unless Show() gave them.
    void TakeSnapshots();

    CoctailSnapshot before_;
    CoctailSnapshot after_;
    bool haveSnapshots_ = false;
    bool laidOut_ = false;
};
