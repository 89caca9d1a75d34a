#pragma once
#include <string>

// The content folder: --assets when given, else the source tree's assets/
// that the build was configured with.
std::string DefaultAssetsDir();
