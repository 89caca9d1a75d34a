#pragma once
#include <string_view>

// The shaders the renderer knows. A material names one of them; its named
// properties are that shader's inputs:
//  Toon        "_Color", "_HColor" (lit side), "_SColor" (shadow side), "_MainTex",
//              "_MatCap" (used while the "_MATCAP" keyword is on; mid grey is neutral),
//              "_Gloss" (strength of the soft specular spot, 0 for none)
//  Unlit       "_Color", "_MainTex"
//  Background  "_TopColor", "_BottomColor" (screen-space vertical gradient), "_Flash"
//  Juice       "_TopColor", "_CapColor", "_BottomColor", "_PieceColor1".."_PieceColor4",
//              "_FillAmount" (0 empty, 1 full), "_Speed" (1 churns, 0 rests)
//  Vignette    full-screen camera effect: "_Color" (edge tint), "_Strength", "_Radius"
//  Particle    "_Color", "_MainTex" (soft round dot when absent), alpha blended
enum class Shader { Toon, Unlit, Background, Juice, Vignette, Particle };

namespace ShaderKeywords {
inline constexpr std::string_view MatCap = "_MATCAP";
}

// "Toon", "Unlit", ...; Toon for an unknown name.
Shader ShaderFromName(std::string_view name);
std::string_view ShaderName(Shader shader);
