#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PlayRequest;
struct PlayScript;

// What the finger does before one frame.
enum class FingerAction : uint8_t { None, Down, Up };

// The finger of a planned run: plan[i] before frame i + 1, nothing after
// the last entry. The script reads `plan`, which must outlive it.
PlayScript FingerScript(const std::vector<FingerAction>& plan);

// The skill ceiling: a player who shoots a ball only when that ball will
// come through its tile. The game is deterministic, so the player can look
// ahead by playing the same level and seed again with the input it has
// chosen so far and a candidate continuation (a probe), and watch the balls:
// - hold on while the balls shot come through; before the first shot that
//   would be lost, lift (or do not press again after a tile). That shot may
//   be an earlier one still in flight, whose later landing spots depend on
//   the shots after it: the plan then goes back to it;
// - after a loss the probe taps every other frame to map the frames whose
//   shot comes through; the first of them is checked by pressing there and
//   holding (the next probe); with nothing mapped it waits a little and
//   presses again;
// - after `kMaxWaitSeconds` without a safe shot it shoots anyway, so a tile
//   nothing can cross still ends.
// The last probe plays the whole plan, so every shot of it but those forced
// comes through. A probe boots the level afresh and runs every frame up to
// its question, so the cost is about (probes) x (frames of the level); the
// plan is the same for the same request.
class SmartPolicy {
public:
    static constexpr double kMaxWaitSeconds = 4.0;
    // Frames a tapping probe maps ahead of the wait.
    static constexpr int kMapFrames = 90;
    // How long it waits before pressing again when nothing could be mapped.
    static constexpr int kRetryFrames = 6;
    // A bound on the work for one level; past it the rest is held.
    static constexpr int kMaxProbes = 600;

    // Plans the whole run of `request` (its template, seed, start delay,
    // step and content; its save must be the fresh one in memory). False
    // with `error` when a probe cannot be set up.
    static bool Plan(const PlayRequest& request, std::vector<FingerAction>& plan, std::string& error);
};
