#pragma once
#include <string>

// Prints the error and the usage text on stderr; returns exit code 2.
int SimUsageError(const std::string& error);
