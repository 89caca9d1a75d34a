#pragma once
#include <memory>
#include <utility>

// Vibration feedback. One global switch silences every request while it is
// off (the settings panel's vibration switch).
class HapticsService {
public:
    enum class ImpactType { Light, Medium, Heavy };
    enum class NotificationType { Success, Warning, Error };

    virtual ~HapticsService() = default;

    // Implementations give no feedback while the service is disabled.
    virtual void Impact(ImpactType type) = 0;
    virtual void Notification(NotificationType type) = 0;

    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

    // The service the game uses; it outlives scene loads. A headless service
    // is made on first use when none was installed.
    static HapticsService& Instance();
    static HapticsService& Install(std::unique_ptr<HapticsService> service);
    template <class T, class... Args>
    static T& Install(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Install(std::move(owned));
        return ref;
    }

private:
    bool enabled_ = true;
};
