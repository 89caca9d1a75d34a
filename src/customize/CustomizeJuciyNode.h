#pragma once
#include <array>

#include "common/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class CustomizeNode;
class JuceAnimation;
class Node;
class UIImage;

// The cocktail showcase: the selected cocktail's glass, large, filling with
// juice and swaying, with one floating fruit icon per ingredient, each at
// its own anchor point with its arrow. It refreshes whenever it is enabled
// and on SwitchCoctail; Hide shrinks it away and then deactivates it.
//
// The glass usually stands on a 3D stage of its own rather than under this
// node, so the showcase shows and hides it with itself.
class CustomizeJuciyNode : public Component {
public:
    static constexpr int kPoints = 4;
    // Base local positions of the points: upper left, lower left, upper
    // right, lower right.
    static constexpr std::array<Vec3, kPoints> kPointPositions{
        Vec3{-400, 100, -154}, Vec3{-390, -145, -154}, Vec3{400, 100, -154}, Vec3{390, -145, -154}};
    static constexpr float kBob = 10;        // units up and down
    static constexpr float kSway = 40;       // degrees either way about the vertical
    static constexpr float kTilt = -5;       // degrees about x
    static constexpr float kHideSeconds = 0.8f;  // the last point's shrink ends then

    // Authored.
    std::array<Node*, kPoints> pointsTR{};     // fruit anchors; an entry may be missing
    std::array<UIImage*, kPoints> arrowImg{};  // arrow k belongs to point k
    JuceAnimation* shakerTR = nullptr;         // the glass
    CustomizeNode* customizeNode = nullptr;    // tells the selected skin

    std::array<float, kPoints> sinOffset{1, 1, 1, 1};  // bobbing rate per point; [0] also sways the glass
    float sin = 0;                                     // accumulated time

    // Brews the selected skin's cocktail (first category; its first skin
    // when the selection names none) and shows it.
    void OnEnable() override;
    void OnDisable() override;
    // Bobs the fruits and sways the glass.
    void Update() override;

    // Rebuilds the display for the cocktail controller's active cocktail
    // (`c` is not used).
    void SwitchCoctail(int c);
    // Shrinks the display away; at the end the showcase deactivates.
    void Hide();

private:
    void ShowGlass(bool shown);
    void StopHiding();
    Routine HideRoutine();

    RoutineId hideRoutine_ = 0;
};
