#pragma once
#include <cstdio>
#include <string>

// Prints the usage text on `to`.
void PrintSimUsage(std::FILE* to);

// Prints the error and the usage text on stderr; returns exit code 2.
int SimUsageError(const std::string& error);
