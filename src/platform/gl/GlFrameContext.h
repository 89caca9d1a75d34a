/*
 * Carries one camera's view state to the passes and writes the shared part of it into a lit
 * program's uniforms. Find runs once after the program links; Apply runs at each bind.
 */
#pragma once
#include "common/Color.h"
#include "common/Mat4.h"
#include "common/Vec3.h"
#include "platform/gl/GlProgram.h"
#include "platform/render/RenderStats.h"

// What every pass of one camera needs: matrices, camera basis, fog and light.
struct GlFrameContext {
    Mat4 view;
    Mat4 proj;
    Vec3 cameraPos;
    Vec3 cameraRight;
    Vec3 cameraUp;
    Vec3 cameraForward;
    bool fogOn = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;
    Vec3 lightDir;  // towards the light
    Color lightColor;
    float time = 0;
    float deltaTime = 0;
    RenderStats* stats = nullptr;
};

// Uniform locations shared by the lit programs (LIT_UNIFORMS in the sources).
struct GlLitLocations {
    GLint view = -1, proj = -1, lightDir = -1, lightColor = -1, cameraPos = -1, fogColor = -1, fog = -1;

    // A uniform the program lacks stays at -1, and GL ignores writes to that location.
    void Find(const GlProgram& p) {
        view = p.Uniform("uView");
        proj = p.Uniform("uProj");
        lightDir = p.Uniform("uLightDir");
        lightColor = p.Uniform("uLightColor");
        cameraPos = p.Uniform("uCameraPos");
        fogColor = p.Uniform("uFogColor");
        fog = p.Uniform("uFog");
    }
    // The program must already be in use, because the setters write to the current one.
    void Apply(const GlFrameContext& f, bool fog = true) const {
        GlProgram::Set(view, f.view);
        GlProgram::Set(proj, f.proj);
        GlProgram::Set(lightDir, f.lightDir);
        GlProgram::Set(lightColor, Vec3(f.lightColor.r, f.lightColor.g, f.lightColor.b));
        GlProgram::Set(cameraPos, f.cameraPos);
        GlProgram::Set(fogColor, f.fogColor);
        // The parameter hides the location of the same name, hence this->fog. The third component
        // switches fog on or off.
        GlProgram::Set(this->fog, Vec3(f.fogStart, f.fogEnd, fog && f.fogOn ? 1.0f : 0.0f));
    }
};
