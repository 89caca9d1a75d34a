#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "LevelPlayer.h"

class GameContent;

// Plays seeds 1..runs of every level template with each of `policies`, on
// `jobs` threads at once (the calling thread is one of them). Each other
// thread boots its own engines from its own copy of the content, read from
// content.assetsDir, so no run shares mutable state with another and every
// run gives the result it gives alone.
//
// With `startDelays`, each run touches the play control a while after the
// level shows, drawn from its seed (StartDelayFrames), as players do; the
// same seed waits as long under every policy.
//
// `report` gets each template's results, policy by policy in seed order, on the calling
// thread, in template order, as soon as that template and every one before
// it are done. `content` must be what GameContent::Load(content.assetsDir)
// gives, since the other threads read their copies from there. A run that cannot be set up stops the work: the templates
// before it are still reported, then the call returns false with `error`.
struct TemplateRuns {
    uint64_t runs = 20;
    std::vector<InputPolicy::Kind> policies{InputPolicy::Kind::Hold};
    bool startDelays = false;
    unsigned jobs = 1;
    int firstTemplate = 0;   // the templates played: from this one,
    int templateCount = -1;  // this many (every one to the last when negative)
    using Report = std::function<void(int templateIndex, std::span<const PlayResult> results)>;

    bool Play(GameContent& content, const Report& report, std::string& error) const;

    // Frames from the level showing to the first touch for the run of
    // `seed`: uniform over 0 to 2 s at `fps`, from a hash of the seed, so it
    // draws nothing from the game's generators.
    static long long StartDelayFrames(uint64_t seed, int fps);
};
