#pragma once
#include <memory>

#include "platform/scene/EngineService.h"

// Vibration feedback. One global switch silences every request while it is
// off (the settings panel's vibration switch).
//
// The game's service is the engine's: HapticsService::Current(). A headless
// service is made on first use when none was installed.
class HapticsService : public EngineService<HapticsService> {
public:
    enum class ImpactType { Light, Medium, Heavy };
    enum class NotificationType { Success, Warning, Error };

    virtual ~HapticsService() = default;

    // Implementations give no feedback while the service is disabled.
    virtual void Impact(ImpactType type) = 0;
    virtual void Notification(NotificationType type) = 0;

    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

    static std::unique_ptr<HapticsService> MakeService();

private:
    bool enabled_ = true;
};
