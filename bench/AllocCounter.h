#pragma once
// Counts heap allocations by replacing the global operator new. Include in
// exactly one .cpp of a benchmark binary (each bench/*.cpp is its own binary).
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_allocCount{0};

// new and delete are replaced together, both on malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

inline long long AllocCount() { return g_allocCount.load(std::memory_order_relaxed); }
