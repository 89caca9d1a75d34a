#pragma once

// Reads a plain decimal number ("-12.5", "3e-2", "0.001") exactly as a
// correctly rounding strtod would, when that needs no wide arithmetic: at
// most 19 significant digits whose value fits a double's 53-bit mantissa,
// scaled by a power of ten up to 1e22 (both exact, so one multiply or
// divide rounds once, as the decimal value itself would be). Anything else
// (hex floats, inf, nan, leading space, long mantissas, big exponents)
// returns false and leaves `value` and `end` alone for the full parser.
// The browser build routes strtod through this: the C library's strtod
// there works in software-emulated 128-bit long doubles, slow enough to
// show in the time the page takes to read its content.
namespace DecimalFastPath {
bool Parse(const char* text, double& value, const char*& end);
}  // namespace DecimalFastPath
