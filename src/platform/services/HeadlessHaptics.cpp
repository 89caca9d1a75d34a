/*
 * Turns each haptic request into a log entry instead of a vibration, stamped with the switch's
 * state and the engine frame at that moment. The counters then scan the entries that the log still
 * holds.
 */
#include "platform/services/HeadlessHaptics.h"

#include "platform/scene/Engine.h"

namespace {
long long CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().clock().frameCount() : -1; }
}  // namespace

void HeadlessHaptics::Impact(ImpactType type) { Record(Call::Kind::Impact, int(type)); }

void HeadlessHaptics::Notification(NotificationType type) { Record(Call::Kind::Notification, int(type)); }

void HeadlessHaptics::Record(Call::Kind kind, int type) {
    // The switch is read now, so turning it on or off later leaves the played flag of earlier
    // entries alone.
    log_.Add({kind, type, IsEnabled(), CurrentFrame()});
}

int HeadlessHaptics::PlayedImpacts(ImpactType type) const {
    int n = 0;
    // The kind is compared too, because type is a plain int shared by both enums.
    for (const Call& c : calls()) n += c.played && c.kind == Call::Kind::Impact && c.type == int(type);
    return n;
}

int HeadlessHaptics::PlayedNotifications(NotificationType type) const {
    int n = 0;
    for (const Call& c : calls()) n += c.played && c.kind == Call::Kind::Notification && c.type == int(type);
    return n;
}

int HeadlessHaptics::PlayedCount() const {
    int n = 0;
    for (const Call& c : calls()) n += c.played;
    return n;
}
