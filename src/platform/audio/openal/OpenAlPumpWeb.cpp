#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/audio/openal/OpenAlPump.h"

namespace {
// Browsers keep a page's audio context suspended until the user interacts
// with the page, and resume it only from inside an event handler of that
// interaction. The first pointer, touch or key event resumes every OpenAL
// context; the listeners go once all of them run (a gesture the browser did
// not count leaves them for the next one).
EM_JS(void, fruitarc_unlock_audio_on_gesture, (), {
    if (typeof AL === 'undefined' || Module.fruitarcAudioUnlock) return;
    var events = ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown'];
    var contexts = function() {
        var list = [];
        for (var id in AL.contexts) list.push(AL.contexts[id].audioCtx);
        return list;
    };
    var remove = function() {
        if (!contexts().every(function(ac) { return ac.state === 'running'; })) return;
        events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
    };
    var unlock = function() {
        contexts().forEach(function(ac) {
            if (ac.state !== 'running' && ac.state !== 'closed') ac.resume().then(remove, function() {});
        });
        remove();
    };
    Module.fruitarcAudioUnlock = unlock;
    events.forEach(function(e) { document.addEventListener(e, unlock, true); });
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
