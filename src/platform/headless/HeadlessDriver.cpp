/*
 * Advances the engine one fixed step at a time, queuing the script's events before the frame they
 * belong to.
 */
#include "platform/headless/HeadlessDriver.h"

void HeadlessDriver::Step() {
    // frameCount() is still the number of finished frames here, hence the + 1.
    if (script_) script_->Feed(engine_.clock().frameCount() + 1, engine_.input());
    engine_.Frame(step_);
}

long long HeadlessDriver::Run(long long frames, const std::function<bool()>& stop) {
    long long ran = 0;
    while (ran < frames) {
        Step();
        ++ran;
        if (stop && stop()) break;
    }
    return ran;
}
