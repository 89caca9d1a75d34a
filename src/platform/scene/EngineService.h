#pragma once
#include <memory>
#include <utility>

#include "platform/scene/Engine.h"

// State that a module above the engine keeps for the running game (the ads
// kit, haptics, render settings, sprites, the layer matrix) is a service:
// one object of each service type per engine, made on first use or
// installed, and destroyed with the engine, so every engine starts from the
// defaults and nothing needs resetting by hand.
//
// A service type T derives from EngineService<T>. T::Current() is the
// current engine's T; T::Install<Impl>(args...) replaces it with a new Impl
// (T or a subclass of it). A service that its default constructor does not
// make (an interface whose default is a headless implementation) declares
// its own `static std::unique_ptr<T> MakeService()`.
template <class T>
class EngineService : public EngineServiceBase {
public:
    static T& Current() { return Engine::Current().Service<T>(); }

    template <class Impl = T, class... Args>
    static Impl& Install(Args&&... args) {
        auto owned = std::make_unique<Impl>(std::forward<Args>(args)...);
        Impl& ref = *owned;
        Engine::Current().InstallService(EngineServiceId<T>(), std::move(owned));
        return ref;
    }

    static std::unique_ptr<T> MakeService() { return std::make_unique<T>(); }
};
