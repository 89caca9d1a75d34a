#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "common/Color.h"
#include "common/ColorGradient.h"
#include "common/Pcg32.h"
#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

// A burst-and-stream particle effect simulated in world space: particles keep
// flying where they were emitted when the node moves or is detached. Particles
// are soft round billboards, or copies of `mesh` (fruit pieces). Simulation
// runs in Update with the game's frame time times simulationSpeed; the pool is
// allocated once and reused, with half as many slots again as maxParticles
// for dead particles to wait in until they are dropped in bulk.
class ParticleSystem final : public Component {
public:
    struct Range {
        float min = 1, max = 1;
        float Sample(Pcg32& rng) const { return min + (max - min) * rng.NextFloatInclusive(); }
    };
    enum class ColorMode { Fixed, RandomBetweenTwo, RandomFromGradient };
    struct StartColor {
        ColorMode mode = ColorMode::Fixed;
        Color color = Color::White();
        Color color2 = Color::White();
        ColorGradient gradient;
    };
    enum class ShapeKind { Sphere, Hemisphere, Cone };
    enum class RenderMode { Billboard, Mesh };

    // What a step reads and writes comes first. Position and velocity each
    // fill 16 bytes, so a step moves them four lanes at a time; the lane
    // after each is padding that nothing reads.
    struct alignas(16) Particle {
        Vec3 position;
        float positionPad = 0;
        Vec3 velocity;
        float velocityPad = 0;
        Quat rotation;
        // spin * stepDt as a rotation, kept while the frame time stays the
        // same so a steady frame rate costs no trigonometry per particle:
        // as the four columns that turn a rotation by it, so that rotation
        // times the step is rotation.w * stepTurn[0] + rotation.x *
        // stepTurn[1] + rotation.y * stepTurn[2] + rotation.z * stepTurn[3].
        // stepTurn[0] is the step itself.
        Quat stepTurn[4];
        float stepDt = -1;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
        Vec3 spin;  // degrees per second about x, y, z

        // A dead one waits in the pool until it is dropped.
        bool Alive() const { return age < lifetime; }
    };

    ~ParticleSystem() override;

    // Main.
    float duration = 1;  // of one cycle; a looping system emits its rate for ever
    bool looping = false;
    bool playOnAwake = false;
    Range startLifetime{0.6f, 1.0f};
    Range startSpeed{1.5f, 3.0f};
    Range startSize{0.05f, 0.12f};
    StartColor startColor;
    float gravityModifier = 1;  // times 9.81 down
    float drag = 0;             // fraction of speed lost per second
    float simulationSpeed = 1;
    int maxParticles = 100;
    // Emission.
    int burstCount = 20;  // emitted at once by Play
    float rateOverTime = 0;
    // Shape, in the node's orientation (a cone opens along +y).
    ShapeKind shape = ShapeKind::Sphere;
    float shapeRadius = 0.05f;
    float coneAngle = 25;
    // Over the lifetime: size and alpha fall to these fractions at the end.
    float endSizeFactor = 0.2f;
    float endAlphaFactor = 0;
    bool randomRotation = true;
    // Drawing.
    RenderMode renderMode = RenderMode::Billboard;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;  // null: a plain particle material

    // Also plays, stops or clears the particle systems of the child nodes.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);  // stops emitting; live particles fly on
    void Clear(bool withChildren = true);
    void Emit(int count);
    void SetStartColor(Color c);
    void SetStartColorFromGradient(const ColorGradient& g);

    bool isPlaying() const { return playing_; }
    // The live particles, oldest first: the pool may also hold dead ones
    // (age past lifetime), which wait for a later compaction.
    class LiveParticles {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Particle;
            using difference_type = std::ptrdiff_t;
            using pointer = const Particle*;
            using reference = const Particle&;
            Iterator(const Particle* p, const Particle* end) : p_(p), end_(end) { SkipDead(); }
            const Particle& operator*() const { return *p_; }
            const Particle* operator->() const { return p_; }
            Iterator& operator++() {
                ++p_;
                SkipDead();
                return *this;
            }
            Iterator operator++(int) {
                Iterator was = *this;
                ++*this;
                return was;
            }
            bool operator==(const Iterator& o) const { return p_ == o.p_; }

        private:
            void SkipDead() {
                while (p_ != end_ && !p_->Alive()) ++p_;
            }
            const Particle* p_;
            const Particle* end_;
        };
        LiveParticles(const std::vector<Particle>& pool, int count) : pool_(pool), count_(count) {}
        Iterator begin() const { return {pool_.data(), pool_.data() + pool_.size()}; }
        Iterator end() const { return {pool_.data() + pool_.size(), pool_.data() + pool_.size()}; }
        int size() const { return count_; }
        bool empty() const { return count_ == 0; }

    private:
        const std::vector<Particle>& pool_;
        int count_;
    };

    bool IsAlive() const { return playing_ || liveCount_ > 0; }
    int particleCount() const { return liveCount_; }
    LiveParticles particles() const { return {particles_, liveCount_}; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Advances by dt seconds of effect time (Update passes the frame time).
    void Simulate(float dt);

private:
    void EnsurePool();
    // Removes the dead from the pool; the living keep their order.
    void DropDead();
    Color SampleStartColor();
    Vec3 SampleDirection(Vec3& offset);

    // Living and dead particles in emission order; a particle once dead
    // stays dead, as its age only grows.
    std::vector<Particle> particles_;
    int liveCount_ = 0;
    Pcg32 rng_;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    size_t slot_ = RenderList<ParticleSystem>::kNotListed;
};
