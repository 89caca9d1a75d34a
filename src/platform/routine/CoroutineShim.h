#pragma once
// g++ 12 ships <coroutine>; emscripten's libc++ 13 still has only the
// experimental header. Everything else names coro:: and builds on both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
