/*
 * Renders layers of synthetic sound and checks the clip's length, peak and edges, where each layer
 * lands in time, and that the same layers give identical samples on a second run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"

using Synth::Layer;
using Synth::Wave;

TEST(Synth, EveryWaveStartsAndEndsOnZeroAtTheAskedPeak) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        const AudioClip c = Synth::Render({Layer{.wave = w, .startHz = 300, .endHz = 900, .duration = 0.2f,
                                                 .lowpassStartHz = 4000, .lowpassEndHz = 500}},
                                          0.4f);
        ASSERT_EQ(c.samples.size(), size_t(0.2 * kAudioSampleRate)) << int(w);
        float peak = 0;
        for (float s : c.samples) peak = std::max(peak, std::fabs(s));
        // Measured on the finished clip, so the low-pass sweep must not leave it below the asked
        // peak.
        EXPECT_NEAR(peak, 0.4f, 1e-4f) << int(w);
        EXPECT_LT(std::fabs(c.samples.front()), 0.05f) << int(w);
        EXPECT_LT(std::fabs(c.samples.back()), 0.001f) << int(w);
    }
}

TEST(Synth, LayersAddAtTheirDelaysAndRenderTheSameEveryTime) {
    auto make = [] {
        return Synth::Render({Layer{.wave = Wave::Noise, .duration = 0.1f, .seed = 5},
                              Layer{.startHz = 440, .endHz = 440, .delay = 0.3f, .duration = 0.1f}});
    };
    const AudioClip a = make();
    // The later layer starts at 0.3 s and lasts 0.1 s, which sets the length; the noise ends at
    // 0.1 s, so 0.2 s is silent.
    EXPECT_EQ(a.samples.size(), size_t(0.4 * kAudioSampleRate));
    EXPECT_EQ(a.samples[size_t(0.2 * kAudioSampleRate)], 0.0f) << "silence between the layers";
    EXPECT_EQ(a.samples, make().samples);
    EXPECT_NEAR(Synth::Note(12), 880.0f, 1e-3f);
    // A layer without duration or with a negative frequency adds nothing, not even length.
    EXPECT_TRUE(Synth::Render({Layer{.duration = 0}, Layer{.startHz = -1}}).samples.empty());
}
