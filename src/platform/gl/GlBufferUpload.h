#pragma once
#include <cstddef>

#include "platform/gl/GlApi.h"

// Writes `bytes` from `data` at the start of the buffer bound to `target`.
// `capacity` is that buffer's size in bytes, kept by its owner: when the data
// does not fit, the buffer is first reallocated to at least twice its size,
// so a buffer rewritten every frame stops growing once it fits the scene.
void GlUploadGrowing(GLenum target, size_t& capacity, const void* data, size_t bytes);
