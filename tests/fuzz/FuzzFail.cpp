/*
 * Prints the failed property to stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"

void FuzzFail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}
