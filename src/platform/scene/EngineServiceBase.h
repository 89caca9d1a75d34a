#pragma once
#include <cstddef>

// What the engine's service table holds; see EngineService.h.
class EngineServiceBase {
public:
    virtual ~EngineServiceBase() = default;
};

// A small number per service type, given out on first use, that indexes
// the engine's service table.
size_t NextEngineServiceId();
template <class T>
size_t EngineServiceId() {
    static const size_t id = NextEngineServiceId();
    return id;
}
