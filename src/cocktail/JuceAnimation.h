#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/Vec3.h"
#include "platform/scene/Component.h"

class Material;
class MeshRenderer;
class Node;
struct CoctailSetting;
struct LevelsSettings;

// The juice of a cocktail glass or of the blender: colours the liquid after
// a cocktail's gradient and plays one of three presentations. `instant`
// shows a full, still glass; `onlyJuice` fills it and lets it settle;
// `withBalls` loads the blender with fruit balls, takes the level's thrown
// fruits (real resting balls that fall in under physics) and, on
// JuiceTheBalls, closes the blender and turns the fruits into juice.
class JuceAnimation : public Component {
public:
    enum class BlendMode : uint8_t { instant = 0, onlyJuice = 1, withBalls = 2 };

    // Authored.
    MeshRenderer* mr = nullptr;                    // the juice mesh
    const LevelsSettings* levelSettings = nullptr;  // ball templates by fruit kind
    Node* top = nullptr;     // lid; the blend closes it at world height 0
    Node* bottom = nullptr;  // motor base; likewise

    std::shared_ptr<Material> juice;  // this glass's own copy of the juice material
    std::vector<int> ballsBefore;     // balls per ingredient loaded at start
    std::vector<Node*> balls;         // every ball spawned into the blender, in order
    int ballN = 1;    // fruit kind of the latest throw
    int amount = 10;  // ball count of the latest throw

    // Colours the juice after `coctail` and starts `mode`. A glass that was
    // set up before drops its running sequences and its old material copy.
    void InitCoctail(const CoctailSetting& coctail, BlendMode mode, std::vector<int> ballsBefore = {});
    // Throws `amount` balls of ingredient i (of the cocktail controller's
    // active cocktail) into the blender. Each throw keeps its own kind and
    // count, so throws that overlap never mix.
    void ThrowFruits(int i, int amount);
    // Shows the juice mesh and blends the balls into juice.
    void JuiceTheBalls();

private:
    Routine JuiceRoutine();
    Routine InitBallsRoutine();
    Routine ThrowBallsRoutine(int kind, int count);
    Routine JuiceTheBallsRoutine();
    // The blender's sound, over and over while blending_ holds.
    Routine MotorRoutine();
    // A resting ball of fruit kind `kind` at `local`, scaled by `scale`, on
    // the UI layer; null when the kind has no template.
    Node* SpawnBall(int kind, Vec3 local, float scale);

    bool blending_ = false;  // the fruits are being blended: the motor runs
};
