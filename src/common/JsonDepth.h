#pragma once
#include <cstddef>
#include <string_view>

// A cheap scan of JSON text, run before parsing it: the offset of the first
// bracket that opens a level deeper than `maxDepth`, or npos. Brackets inside
// strings do not count; a stray closing bracket ends the scan (a parser stops
// there anyway). Limiting the depth up front keeps every later walk over the
// parsed value (copies, messages) from recursing far enough to overflow the
// stack.
size_t JsonTooDeepAt(std::string_view text, int maxDepth);
