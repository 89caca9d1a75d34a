#pragma once
#include "platform/gl/GlApi.h"
#include "platform/render/MeshData.h"

// Reads a rectangle of a framebuffer back as RGBA8, rows from the top (the
// order image files use).
ImageData GlReadPixels(GLuint framebuffer, int x, int y, int width, int height);
