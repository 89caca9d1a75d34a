/*
 * Turns mesh renderers and mesh particles into sorted, instanced draw calls. Gather collects one
 * item and one instance per object, sorts the items by state keys, orders the transparent tail by
 * distance, and uploads the instances in that final order. DrawOpaque and DrawTransparent then
 * walk their halves of the item list, merging neighbours with equal keys. Both depend on the
 * latest Gather, so a camera must finish drawing before the next one gathers.
 */
#include "platform/gl/GlMeshPass.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/GlBufferUpload.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Node.h"

namespace {
const int kColor = Material::PropertyToID("_Color");
const int kHColor = Material::PropertyToID("_HColor");
const int kSColor = Material::PropertyToID("_SColor");
const int kGloss = Material::PropertyToID("_Gloss");
const int kMainTex = Material::PropertyToID("_MainTex");
const int kMatCap = Material::PropertyToID("_MatCap");
const char* const kJuiceNames[9] = {"_TopColor", "_CapColor", "_BottomColor", "_PieceColor1", "_PieceColor2",
                                    "_PieceColor3", "_PieceColor4", "_FillAmount", "_Speed"};

void Copy(float* dst, Color c) {
    dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}

// Returns 0 for a missing texture, so untextured materials get the same key and can batch.
uint32_t TexId(const Material& m, int prop) {
    const auto& t = m.GetTexture(prop);
    return t ? t->id() : 0;
}
}  // namespace

bool GlMeshPass::Init(std::string& error) {
    if (!toon_.Build(GlShaderSources::kMeshVertex, GlShaderSources::kToonFragment, error)) return false;
    if (!unlit_.Build(GlShaderSources::kMeshVertex, GlShaderSources::kUnlitFragment, error)) return false;
    if (!juice_.Build(GlShaderSources::kMeshVertex, GlShaderSources::kJuiceFragment, error)) return false;
    // The three programs share one lookup; a name that a program lacks yields -1 and later writes
    // to it do nothing.
    for (auto [p, l] : {std::pair{&toon_, &toonLoc_}, {&unlit_, &unlitLoc_}, {&juice_, &juiceLoc_}}) {
        l->lit.Find(*p);
        l->mainTex = p->Uniform("_MainTex");
        l->matCap = p->Uniform("_MatCap");
        l->hasMainTex = p->Uniform("uHasMainTex");
        l->matCapOn = p->Uniform("uMatCapOn");
        for (int i = 0; i < 9; ++i) l->juice[i] = p->Uniform(kJuiceNames[i]);
        l->phase = p->Uniform("uPhase");
        l->boundsY = p->Uniform("uBoundsY");
    }
    glGenBuffers(1, &instanceBuffer_);
    defaultParticleMaterial_ = Material::Create(Shader::Toon, "particle mesh");
    instances_.reserve(512);
    sorted_.reserve(512);
    items_.reserve(512);
    return true;
}

// Items keep raw pointers to the mesh and material, and the address of the caller's shared_ptr
// itself. All of these must outlive the draws, so pass a reference to a stored pointer, not to a
// temporary.
void GlMeshPass::AddItem(const std::shared_ptr<Mesh>& mesh, const Material& m, const Mat4& model, Color tint) {
    Instance in;
    std::memcpy(in.model, &model.m[0][0], sizeof(in.model));
    Color c = m.GetColor(kColor);
    // The tint scales only the base colour; particles use it, renderers pass white.
    Copy(in.color, Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
    Copy(in.hcolor, m.GetColor(kHColor));
    Copy(in.scolor, m.GetColor(kSColor));
    in.params[0] = m.GetFloat(kGloss);
    in.params[1] = in.params[2] = in.params[3] = 0;
    Item it;
    // Sort: opaque before transparent, then queue, shader, mesh, state.
    uint64_t queue = uint64_t(std::clamp(m.renderQueue, 0, 65535));
    // Bit 63 is transparency, the clamped queue starts at bit 40, the shader at bit 32, and the
    // mesh id takes the low bits. An opaque item thus sorts before a transparent one whatever
    // their queues.
    it.key1 = (uint64_t(m.transparent) << 63) | (queue << 40) | (uint64_t(m.shader()) << 32) | mesh->id();
    uint64_t stateA = 0, stateB = 0;
    // Only state that cannot vary within a draw call goes into the key. Colours and gloss travel
    // per instance and are left out.
    if (m.shader() == Shader::Toon) {
        stateA = TexId(m, kMainTex);
        stateB = m.IsKeywordEnabled(ShaderKeywords::MatCap) ? TexId(m, kMatCap) : 0;
    } else if (m.shader() == Shader::Unlit) {
        stateA = TexId(m, kMainTex);
    } else {
        stateA = m.id();  // juice: its uniforms are the material's own
    }
    // The first texture fills the high half, the second bits 1 to 31, and culling bit 0. Textures
    // 5 and 3 on a double-sided material give a high half of 5 and a low half of 3 * 2 + 1 = 7.
    it.key2 = (stateA << 32) | ((stateB & 0x7fffffff) << 1) | uint64_t(m.doubleSided);
    it.mesh = mesh.get();
    it.meshRef = &mesh;
    it.material = &m;
    it.instance = uint32_t(instances_.size());
    it.depth = 0;
    instances_.push_back(in);
    items_.push_back(it);
}

void GlMeshPass::Gather(const Camera& camera, const GlFrameContext& frame) {
    items_.clear();
    instances_.clear();
    backgrounds_.clear();
    for (MeshRenderer* r : RenderWorld::Get().meshRenderers.items()) {
        const Material* m = r->sharedMaterial().get();
        if (!m || !camera.DrawsLayer(r->node().layer)) continue;
        // Tested before the mesh, so a background renderer needs no mesh.
        if (m->shader() == Shader::Background) {
            backgrounds_.push_back(m);
            continue;
        }
        if (!r->mesh || r->mesh->data().indices.empty()) continue;
        if (m->shader() != Shader::Toon && m->shader() != Shader::Unlit && m->shader() != Shader::Juice) continue;
        AddItem(r->mesh, *m, r->node().LocalToWorld(), Color::White());
    }
    for (ParticleSystem* ps : RenderWorld::Get().particleSystems.items()) {
        if (ps->renderMode != ParticleSystem::RenderMode::Mesh || !ps->mesh || ps->particles().empty()) continue;
        if (!camera.DrawsLayer(ps->node().layer)) continue;
        const Material& m = ps->sharedMaterial ? *ps->sharedMaterial : *defaultParticleMaterial_;
        for (const auto& p : ps->particles()) {
            float t = p.age / p.lifetime;
            // Size moves linearly from full to endSizeFactor over the lifetime: a factor of 0.5 at
            // half age gives 1 - 0.5 * 0.5 = 0.75 of the size.
            float size = p.size * (1 + (ps->endSizeFactor - 1) * t);
            AddItem(ps->mesh, m, Mat4::TRS(p.position, p.rotation, Vec3(size, size, size)), p.color);
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.key1 != b.key1) return a.key1 < b.key1;
        if (a.key2 != b.key2) return a.key2 < b.key2;
        // std::sort is not stable, so the instance number settles ties and keeps the order of
        // equal items fixed.
        return a.instance < b.instance;
    });
    // Transparent objects blend correctly only far to near: there the distance
    // decides the order, and equal neighbours still share a draw call.
    auto firstClear = std::find_if(items_.begin(), items_.end(), [](const Item& it) { return it.material->transparent; });
    // The key sort has put every transparent item at the end, so re-sorting this tail leaves the
    // opaque batches intact.
    if (firstClear != items_.end()) {
        for (auto it = firstClear; it != items_.end(); ++it) {
            const float* m = instances_[it->instance].model;
            // Elements 12 to 14 are the model's translation, so depth is the distance of the
            // object's origin along the view axis.
            it->depth = Vec3::Dot(Vec3(m[12], m[13], m[14]) - frame.cameraPos, frame.cameraForward);
        }
        std::sort(firstClear, items_.end(), [](const Item& a, const Item& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.instance < b.instance;
        });
    }
    // Instances are copied into item order so that each run of equal items is one contiguous block
    // of the buffer.
    sorted_.resize(instances_.size());
    // The item count stands for "no transparent items", which makes the opaque range cover the
    // whole list.
    firstTransparent_ = items_.size();
    for (size_t i = 0; i < items_.size(); ++i) {
        sorted_[i] = instances_[items_[i].instance];
        if (firstTransparent_ == items_.size() && items_[i].material->transparent) firstTransparent_ = i;
    }
    if (sorted_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    GlUploadGrowing(GL_ARRAY_BUFFER, instanceCapacity_, sorted_.data(), sorted_.size() * sizeof(Instance));
}

void GlMeshPass::DrawOpaque(GlResourceCache& cache, const GlFrameContext& frame) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRange(cache, frame, 0, firstTransparent_);
}

// Expects the opaque pass to have filled the depth buffer. Transparent surfaces are still tested
// against it but do not write to it, so they cannot hide one another.
void GlMeshPass::DrawTransparent(GlResourceCache& cache, const GlFrameContext& frame) {
    if (firstTransparent_ >= items_.size()) return;
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that coverage accumulates: over an opaque target, a + 1 * (1 -
    // a) stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawRange(cache, frame, firstTransparent_, items_.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

float GlMeshPass::JuicePhase(const Material& m, float time, float dt) {
    // The churn's phase advances with _Speed, so slowing down never runs the
    // motion backwards. Once per material per frame.
    Phase& p = juicePhase_[m.id()];
    static const int kSpeed = Material::PropertyToID("_Speed");
    // A changed time marks a new frame. With speed 2 and dt 0.016 the first call adds 0.032, and
    // further draws or cameras at the same time reuse that value.
    if (p.lastTime != time) p.value += dt * m.GetFloat(kSpeed);
    p.lastTime = time;
    return p.value;
}

void GlMeshPass::SweepPhases(float now) {
    // An entry unused for more than 5 units of time is dropped; if the material is drawn again its
    // phase restarts from 0. erase returns the next iterator, so the loop must not advance it
    // again.
    for (auto it = juicePhase_.begin(); it != juicePhase_.end();)
        it = now - it->second.lastTime > 5 ? juicePhase_.erase(it) : std::next(it);
}

void GlMeshPass::BindMaterial(GlResourceCache& cache, const GlFrameContext& frame, const Material& m,
                              const Mesh& mesh) {
    // Everything that is not Toon or Unlit counts as Juice here, which holds because Gather admits
    // only these three.
    const Locations* loc = m.shader() == Shader::Toon ? &toonLoc_ : m.shader() == Shader::Unlit ? &unlitLoc_ : &juiceLoc_;
    (m.shader() == Shader::Toon ? toon_ : m.shader() == Shader::Unlit ? unlit_ : juice_).Use();
    // Must follow Use, since uniform writes go to the current program.
    loc->lit.Apply(frame);
    if (m.doubleSided || m.shader() == Shader::Juice)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    const auto& mainTex = m.GetTexture(kMainTex);
    glActiveTexture(GL_TEXTURE0);
    // White keeps the sampler on a real texture when the material has none; the flag below tells
    // the shader which case it is.
    glBindTexture(GL_TEXTURE_2D, mainTex ? cache.TextureFor(mainTex) : cache.White());
    GlProgram::Set(loc->mainTex, 0);
    GlProgram::Set(loc->hasMainTex, mainTex ? 1.0f : 0.0f);
    const auto& matcap = m.GetTexture(kMatCap);
    bool matcapOn = matcap && m.IsKeywordEnabled(ShaderKeywords::MatCap);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, matcapOn ? cache.TextureFor(matcap) : cache.White());
    GlProgram::Set(loc->matCap, 1);
    GlProgram::Set(loc->matCapOn, matcapOn ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    if (m.shader() == Shader::Juice) {
        // The indices follow kJuiceNames: 0 to 6 are colours, 7 the fill and 8 the speed.
        // Reordering the names breaks these calls.
        for (int i = 0; i < 7; ++i) GlProgram::Set(loc->juice[i], m.GetColor(kJuiceNames[i]));
        GlProgram::Set(loc->juice[7], m.GetFloat(kJuiceNames[7]));
        GlProgram::Set(loc->juice[8], m.GetFloat(kJuiceNames[8]));
        GlProgram::Set(loc->phase, JuicePhase(m, frame.time, frame.deltaTime));
        glUniform2f(loc->boundsY, mesh.boundsMin().y, mesh.boundsMax().y);
    }
}

// Only neighbours merge: items with keys A, A, B, A take three draw calls. That is why the opaque
// sort groups by key.
void GlMeshPass::DrawRange(GlResourceCache& cache, const GlFrameContext& frame, size_t begin, size_t end) {
    size_t i = begin;
    while (i < end) {
        size_t j = i + 1;
        while (j < end && items_[j].key1 == items_[i].key1 && items_[j].key2 == items_[i].key2) ++j;
        const Item& first = items_[i];
        // The first item's material speaks for the run, so any new uniform that differs between
        // materials must join the sort key or the instance data.
        BindMaterial(cache, frame, *first.material, *first.mesh);
        const auto& gpu = cache.MeshFor(*first.meshRef);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const GLsizei stride = sizeof(Instance);
        // The draw call has no base instance, so the attribute pointers are shifted to the run's
        // first instance instead. An instance is 32 floats, 128 bytes: a run starting at item 3
        // begins at byte 384.
        const size_t base = i * sizeof(Instance);
        // Attributes 4 to 11 are the four model columns, the three colours and the params,
        // matching the field order of Instance. The divisor advances them once per instance. They
        // are stored in the mesh's own vertex array, so they are set again for every run.
        for (int a = 0; a < 8; ++a) {
            glEnableVertexAttribArray(GLuint(4 + a));
            glVertexAttribPointer(GLuint(4 + a), 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + size_t(a) * 16));
            glVertexAttribDivisor(GLuint(4 + a), 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
        frame.stats->drawCalls++;
        frame.stats->triangles += int(gpu.indexCount / 3 * GLsizei(j - i));
        frame.stats->meshInstances += int(j - i);
        i = j;
    }
    glBindVertexArray(0);
}
