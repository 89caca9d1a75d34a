#pragma once
#include <optional>
#include <string>

// Thin wrappers over window.localStorage. Every call survives a browser that
// denies storage (private modes, sandboxed frames): reads then find nothing
// and writes report failure. Values cross between C++ and JavaScript with
// their lengths, so a NUL character is kept like any other.
namespace BrowserStorage {
bool Available();
std::optional<std::string> Get(const std::string& key);
bool Set(const std::string& key, const std::string& value);
void Remove(const std::string& key);
// Stores a copy of from's value under to, inside the browser, so the copy is
// exactly the original even where it is not valid UTF-16.
bool Copy(const std::string& from, const std::string& to);
}  // namespace BrowserStorage
