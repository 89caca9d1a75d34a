// Renders a scripted stretch of play's sound effects to a WAV file, for
// listening to and measuring the synthesised sounds and the mix:
//
//   build/release/fruitarc-sound-render [OUT.wav]   (default /tmp/fruitarc-sounds.wav)
//   build/release/fruitarc-sound-render --each DIR  (one DIR/sound_N.wav per SoundId)
//
// The script runs a headless engine at 60 fps and asks for each sound at its
// frame through GameSounds, as the game does; the record of the headless
// service is then mixed by the same mixer the devices use. It plays: the
// play button; a held shot stream of 20 balls whose cadence speeds up (and
// pitch with it), each landing in a basket 0.5 s later, every fourth off a
// spring on the way, one lost in a hazard, two gems collected and a "+1" at
// the finish for each landed ball; tile complete; level won; the gem
// counter counting up; a buy button; the blender's motor (two clips, as a
// blend of twenty fruits runs it); a failed level; and
// finally four shots with the sound switched off (silent).
#include <cstdio>
#include <map>
#include <string>

#include "core/settings/GameSounds.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/WavFile.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Engine.h"

namespace {
struct Cue {
    SoundId id;
    float pitch = 1;
};

long long Frame(double seconds) { return (long long)(seconds * 60 + 0.5); }

std::multimap<long long, Cue> Script() {
    std::multimap<long long, Cue> cues;
    auto at = [&](double s, SoundId id, float pitch = 1) { cues.insert({Frame(s), Cue{id, pitch}}); };
    at(0.0, SoundId::ButtonPlay);
    double t = 0.4;
    for (int shot = 1; shot <= 20; ++shot) {
        const float interval = shot <= 5 ? 0.1f : shot <= 10 ? 0.07f : 0.04f;
        at(t, SoundId::Shot, GameSounds::ShotPitch(interval));
        if (shot % 4 == 0) at(t + 0.25, SoundId::SpringBounce);
        if (shot == 7) {
            at(t + 0.45, SoundId::HazardSplash);
        } else {
            at(t + 0.5, SoundId::BasketLanding);
            at(t + 0.9, SoundId::FinishPlusOne);
        }
        if (shot == 3 || shot == 12) at(t + 0.3, SoundId::GemCollected);
        t += interval;
    }
    at(2.9, SoundId::TileComplete);
    at(3.4, SoundId::LevelWon);
    for (int i = 0; i < 10; ++i) at(4.6 + 0.06 * i, SoundId::GemCountUp, GameSounds::CountUpPitch(i));
    at(5.5, SoundId::ButtonBuySpend);
    at(5.9, SoundId::ButtonNormal);
    // The motor, restarted every 1.3 s while twenty fruits are blended.
    at(6.2, SoundId::Blender);
    at(7.5, SoundId::Blender);
    at(9.5, SoundId::LevelFailed);
    return cues;
}
}  // namespace

int WriteEach(const std::string& dir) {
    const ClipBank bank = GameSoundClips();
    for (size_t i = 0; i < bank.size(); ++i) {
        const std::string path = dir + "/sound_" + std::to_string(i) + ".wav";
        std::string error;
        if (!WriteWav(path, bank[i].samples, error)) {
            std::fprintf(stderr, "fruitarc-sound-render: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %.3f s\n", path.c_str(), double(bank[i].samples.size()) / kAudioSampleRate);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--each") return WriteEach(argv[2]);
    const std::string out = argc > 1 ? argv[1] : "/tmp/fruitarc-sounds.wav";
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    engine.scenes().Register(0, "sounds", [](Scene&) {});
    engine.scenes().LoadSceneNow(0);
    HeadlessDriver driver(engine);
    HeadlessAudio& audio = AudioService::Install<HeadlessAudio>();
    GameSounds::SetMuted(false);

    const std::multimap<long long, Cue> cues = Script();
    const long long muteFrame = Frame(11.1);
    for (long long f = 0; f <= muteFrame + 30; ++f) {
        for (auto [it, end] = cues.equal_range(engine.clock().frameCount()); it != end; ++it)
            GameSounds::Play(it->second.id, it->second.pitch);
        if (f == muteFrame) GameSounds::SetMuted(true);
        if (f > muteFrame && f % 6 == 0) GameSounds::Play(SoundId::Shot);  // muted: silent
        driver.Step();
    }

    const std::vector<float> samples = RenderRecord(audio.calls(), GameSoundClips());
    std::string error;
    if (!WriteWav(out, samples, error)) {
        std::fprintf(stderr, "fruitarc-sound-render: %s\n", error.c_str());
        return 1;
    }
    int heard = 0;
    for (const HeadlessAudio::Call& c : audio.calls()) heard += c.played;
    std::printf("fruitarc-sound-render: %s: %.2f s, %lld requests (%d heard)\n", out.c_str(),
                double(samples.size()) / kAudioSampleRate, audio.recorded(), heard);
    return 0;
}
