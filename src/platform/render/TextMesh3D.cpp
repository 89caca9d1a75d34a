/*
 * Keeps the text on this thread's draw list from enable until disable or destruction.
 */
#include "platform/render/TextMesh3D.h"

#include "platform/render/RenderWorld.h"

TextMesh3D::~TextMesh3D() { RenderWorld::Get().texts.Remove(slot_); }

void TextMesh3D::OnEnable() { RenderWorld::Get().texts.Add(this, slot_); }
void TextMesh3D::OnDisable() { RenderWorld::Get().texts.Remove(slot_); }
