#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/audio/openal/OpenAlPump.h"

namespace {
// Browsers keep a page's audio context suspended until the user interacts
// with the page, and resume it only from inside an event handler of that
// interaction; phones suspend it again for a call or another app's sound.
// Every pointer, touch or key event resumes any OpenAL context that is not
// running (a state check per event; the listeners stay for the page's life).
EM_JS(void, fruitarc_unlock_audio_on_gesture, (), {
    if (typeof AL === 'undefined' || Module.fruitarcAudioUnlock) return;
    var unlock = function() {
        for (var id in AL.contexts) {
            var ac = AL.contexts[id].audioCtx;
            if (ac.state !== 'running' && ac.state !== 'closed') ac.resume().catch(function() {});
        }
    };
    Module.fruitarcAudioUnlock = unlock;
    ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(e) {
        document.addEventListener(e, unlock, true);
    });
});

void PumpOnTimer(void* audio) { static_cast<OpenAlAudio*>(audio)->Pump(); }
}  // namespace

// The page timer refills the four 23 ms blocks; OpenAL's own scheduler
// hands them to Web Audio ahead of time.

void OpenAlAudio::StartPump() {
    fruitarc_unlock_audio_on_gesture();
    pumper_ = std::make_unique<Pumper>();
    pumper_->interval = emscripten_set_interval(PumpOnTimer, 20.0, this);
}

void OpenAlAudio::StopPump() {
    if (!pumper_) return;
    emscripten_clear_interval(pumper_->interval);
    pumper_.reset();
}

QuietStderr::QuietStderr() {}
QuietStderr::~QuietStderr() {}
#endif
