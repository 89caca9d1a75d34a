#pragma once
#include <string>

#include "platform/render/MeshData.h"

// Writes an RGBA8 image (rows from the top) as a PNG; false on failure.
bool WritePng(const std::string& path, const ImageData& image);
