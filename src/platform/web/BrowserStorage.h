#pragma once
#include <optional>
#include <string>

// Thin wrappers over window.localStorage. Every call survives a browser that
// denies storage (private modes, sandboxed frames): reads then find nothing
// and writes report failure.
namespace BrowserStorage {
bool Available();
std::optional<std::string> Get(const std::string& key);
bool Set(const std::string& key, const std::string& value);
void Remove(const std::string& key);
}  // namespace BrowserStorage
