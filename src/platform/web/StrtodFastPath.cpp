// strtod for the browser build (linked with --wrap=strtod): plain decimals
// take the exact fast path, everything else the C library's own strtod.
// Every caller, the JSON reader included, gets the same doubles as before.
#include <cstdlib>

#include "common/DecimalFastPath.h"

extern "C" double __real_strtod(const char* text, char** end);

extern "C" double __wrap_strtod(const char* text, char** end) {
    double value;
    const char* stop;
    if (!DecimalFastPath::Parse(text, value, stop)) return __real_strtod(text, end);
    if (end) *end = const_cast<char*>(stop);
    return value;
}
