#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Every fuzz target takes the libFuzzer entry point; the same function runs
// under libFuzzer (the fuzz build) and under the plain replay main (the
// regular build, which replays kept inputs through ctest).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the run with a message when a property the target checks fails, so
// libFuzzer (or the replay) reports the input like any crash.
[[noreturn]] void FuzzFail(const char* what);
