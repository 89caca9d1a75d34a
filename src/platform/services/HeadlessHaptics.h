#pragma once
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/HapticsService.h"

// Haptics without a device: the latest requests are recorded (and all
// counted), each with whether it would have been felt (the global switch
// was on).
class HeadlessHaptics : public HapticsService {
public:
    struct Call {
        enum class Kind { Impact, Notification };
        Kind kind;
        int type;          // an ImpactType or NotificationType value
        bool played;       // false when the switch was off
        long long frame;   // engine frame of the request, -1 without an engine
    };

    // The log keeps at least this many of the latest requests (at most twice).
    static constexpr size_t kLogLimit = 256;

    void Impact(ImpactType type) override;
    void Notification(NotificationType type) override;

    // The latest requests, oldest first.
    const std::vector<Call>& calls() const { return log_.calls(); }
    // Every request since creation or ClearCalls, including those trimmed off.
    long long recorded() const { return log_.recorded(); }
    void ClearCalls() { log_.Clear(); }
    // Counts among the latest requests.
    int PlayedImpacts(ImpactType type) const;
    int PlayedNotifications(NotificationType type) const;
    int PlayedCount() const;

private:
    void Record(Call::Kind kind, int type);
    CallLog<Call, kLogLimit> log_;
};
