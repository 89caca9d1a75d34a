/*
 * Streams CPU data into the currently bound buffer, allocating new storage only when the bytes
 * outgrow it.
 */
#include "platform/gl/GlBufferUpload.h"

#include <algorithm>

void GlUploadGrowing(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}
