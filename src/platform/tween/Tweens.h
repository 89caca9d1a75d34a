#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/Color.h"
#include "common/Vec2.h"
#include "common/Vec3.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

class Node;
class Object;

// Tweens: animations of node placement and of any object's floats.
//
// Timing contract
// - All tweens advance in the Tweens stage of Engine::Frame, after the
//   per-frame hooks and the waiting routines and before physics, by the
//   frame's Time::deltaTime (scaled, clamped game time; paused with
//   timeScale 0).
// - A tween created during frame N before that stage (in Start, Update, a
//   routine, a UI callback) first advances in frame N's stage by the whole of
//   frame N's delta: what is drawn for frame N already shows one step of it.
//   A tween created during the stage (by a completion action) or after it (in
//   a physics callback) first advances in frame N + 1.
// - A tween's clock counts from its creation. With a delay d it stays
//   untouched until the first advance at which its clock reaches d; in that
//   advance it reads its start value from the target (so the start value is
//   whatever the property holds once the delay is over, including writes by
//   earlier tweens in the same stage) and runs on by the rest of the frame's
//   delta. Relative tweens (added rotation, punch, shake, a path from the
//   current position) also take their base at that moment.
// - A tween of duration D ends in the first advance at which its running time
//   reaches D: it writes exactly its end value and then runs its completion
//   action, right there in the Tweens stage, before later tweens of the same
//   stage advance. At 60 fps a 1 s tween created in frame N ends in frame
//   N + 59 (its 60th advance). A duration of 0 ends in its first advance.
//   Times are compared with 1e-5 s of tolerance, so chains built from
//   matching delays and durations hand over in the same frame.
// - Within the stage tweens advance in the order they were created. When two
//   tweens write the same property in one frame the later-created one writes
//   last and wins, whatever their delays.
// - Kill(target) stops every tween of the target where it stands, with no
//   completion action. Complete(target) jumps each of them (in creation
//   order, delayed ones too) to its end value and runs its action. Both act
//   at once, wherever they are called.
// - A tween whose target is destroyed ends silently with it (no completion
//   action): at the latest in the next stage, and at once on scene unload.
//   Deactivating a node neither pauses nor ends its tweens.
//
// Generic entry point, for wrappers of other property kinds (materials, UI
// rectangles, fades, scroll views): Tweens::To with a getter and a setter of
// 1-4 floats and a key of your choice, or Tweens::ToField for a float field
// that lives inside the target object. Both return a Tween handle that takes
// the ease, delay and completion action. The target is what Kill and Complete
// find the tween by, and whose destruction ends it: for a component's
// property, pass the component's node as the target (the game kills "a
// node's animations") and the component as the key, unless the component
// can be destroyed before its node.
class Tweens {
public:
    // Generic: `get` reads and `set` writes `count` floats of `target`.
    static Tween To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, const float* end, int count,
                    float duration);
    static Tween To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, float end, float duration);
    static Tween To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, Vec2 end, float duration);
    static Tween To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, Vec3 end, float duration);
    static Tween To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, Color end, float duration);
    // A field inside `owner` (it must live exactly as long as owner).
    static Tween ToField(Object& owner, float& field, float end, float duration);
    static Tween ToField(Object& owner, Vec2& field, Vec2 end, float duration);
    static Tween ToField(Object& owner, Vec3& field, Vec3 end, float duration);
    static Tween ToField(Object& owner, Color& field, Color end, float duration);

    // World position, or one axis of it (0 x, 1 y, 2 z).
    static Tween Move(Node& node, Vec3 to, float duration);
    static Tween MoveX(Node& node, float to, float duration) { return MoveAxis(node, 0, to, duration); }
    static Tween MoveY(Node& node, float to, float duration) { return MoveAxis(node, 1, to, duration); }
    static Tween MoveZ(Node& node, float to, float duration) { return MoveAxis(node, 2, to, duration); }
    static Tween MoveAxis(Node& node, int axis, float to, float duration);
    // Local position, or one axis of it.
    static Tween LocalMove(Node& node, Vec3 to, float duration);
    static Tween LocalMoveX(Node& node, float to, float duration) { return LocalMoveAxis(node, 0, to, duration); }
    static Tween LocalMoveY(Node& node, float to, float duration) { return LocalMoveAxis(node, 1, to, duration); }
    static Tween LocalMoveZ(Node& node, float to, float duration) { return LocalMoveAxis(node, 2, to, duration); }
    static Tween LocalMoveAxis(Node& node, int axis, float to, float duration);

    // World or local Euler angles (degrees), each axis the shorter way round.
    static Tween Rotate(Node& node, Vec3 eulerTo, float duration);
    static Tween LocalRotate(Node& node, Vec3 eulerTo, float duration);
    // Turns by `eulerBy` degrees about the node's own axes, added to its
    // rotation when the tween starts; full turns are kept (720 spins twice).
    static Tween RotateAdd(Node& node, Vec3 eulerBy, float duration);

    // Local scale.
    static Tween Scale(Node& node, Vec3 to, float duration);
    static Tween Scale(Node& node, float uniform, float duration);

    // Local position swings out along `punch` and back, `vibrato` swings per
    // second, each back-swing `elasticity` (0 to 1) of the swing before; it
    // ends at rest. The ease shapes each swing.
    static Tween PunchPosition(Node& node, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1,
                               bool snapping = false);
    // Local position shakes in random directions, up to `strength` per axis,
    // `vibrato` swings per second, each turned up to `randomness` degrees
    // (0-180) off the reverse of the last; fadeOut shrinks the swings to zero.
    // It ends at rest. Uses the engine's random generator when it starts.
    static Tween ShakePosition(Node& node, float duration, Vec3 strength, float vibrato = 10, float randomness = 90,
                               bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Node& node, float duration, float strength = 1, float vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    // World position along a Catmull-Rom curve (full 3D) from where the node is
    // when the tween starts through the waypoints, which are copied now, at
    // constant speed measured with `subdivisions` samples per segment.
    static Tween Path(Node& node, const Vec3* waypoints, int count, float duration, int subdivisions = 10);
    static Tween Path(Node& node, const std::vector<Vec3>& waypoints, float duration, int subdivisions = 10) {
        return Path(node, waypoints.data(), int(waypoints.size()), duration, subdivisions);
    }
    static Tween Path(Node& node, std::initializer_list<Vec3> waypoints, float duration, int subdivisions = 10) {
        return Path(node, waypoints.begin(), int(waypoints.size()), duration, subdivisions);
    }

    // All tweens of a target (node, material, ...): see the contract above.
    // Return how many tweens were affected.
    static int Kill(Object& target, bool complete = false);
    static int Complete(Object& target) { return Kill(target, true); }
    static bool IsTweening(Object& target);
    static int KillAll(bool complete = false);
};
