#pragma once
#include <vector>

#include "platform/services/HapticsService.h"

// Haptics without a device: every request is recorded, with whether it would
// have been felt (the global switch was on).
class HeadlessHaptics : public HapticsService {
public:
    struct Call {
        enum class Kind { Impact, Notification };
        Kind kind;
        int type;          // an ImpactType or NotificationType value
        bool played;       // false when the switch was off
        long long frame;   // engine frame of the request, -1 without an engine
    };

    void Impact(ImpactType type) override;
    void Notification(NotificationType type) override;

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    int PlayedImpacts(ImpactType type) const;
    int PlayedNotifications(NotificationType type) const;
    int PlayedCount() const;

private:
    void Record(Call::Kind kind, int type);
    std::vector<Call> calls_;
};
