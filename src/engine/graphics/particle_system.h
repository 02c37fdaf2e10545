// Puffs, sparks and confetti: small sprites that face the camera.
//
// A particle's whole flight follows from its birth, and a stream's particles are only made up when a picture is drawn,
// so a system costs nothing from frame to frame. Particles run on game time and vanish when their node is deactivated.
#pragma once

#include <limits>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/random.h"

namespace mall {

struct ParticleEffect {
    // Each particle draws its own value from between the two.
    struct Range {
        float min = 0, max = 0;
    };

    Sprite (*sprite)() = sprites::Disc;
    std::vector<Color> colors{kWhite};  // each particle takes one

    int burst = 0;           // all at once, at every Play
    float rateOverTime = 0;  // and so many a second
    float duration = 1;      // for so long
    bool loop = false;       // or until stopped
    bool playOnEnable = false;

    Vec3 area{0};          // the size of the box they are born in
    Vec3 direction = kUp;  // in the node's axes
    float spread = 25;     // degrees off the direction; 180 is every way
    Range speed{1, 2};
    float gravity = 0;  // negative rises
    float drag = 0;     // how fast they lose their first speed, per second

    Range lifetime{0.6f, 1};
    Range size{0.15f, 0.3f};
    float endScale = 1;
    float spin = 0;        // at most, in degrees a second
    float fadeOut = 0.4f;  // the last share of their life
};

enum class ParticleStop { Emitting, EmittingAndClear };

class ParticleSystem : public Renderer {
public:
    ParticleEffect effect;
    // Particles already born move along with this node; with none they stay in the world.
    Ref<Node> simulationSpace;

    explicit ParticleSystem(ParticleEffect initial = {}) : effect(std::move(initial)), rng_(Id()) {}

    // Play does nothing on an inactive node, or to a stream that is still running.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop how = ParticleStop::Emitting);
    // From Play until it is stopped, or until its last particle can have died.
    bool IsPlaying() const;
    int ParticleCount();

    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderQueue& queue) override;

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();

    struct Particle {
        double birth;
        float lifetime, size, angle, spin;
        Vec3 origin, velocity;
        Color color;
    };

    std::vector<Ref<ParticleSystem>> Family(bool withChildren);
    void StartEmitting();
    void CatchUp();
    void Emit(double birth);
    Vec3 PositionAt(const Particle& particle, float age) const;

    Rng rng_;
    std::vector<Particle> particles_;
    double emittedUntil_ = 0;
    double emitsUntil_ = kNever;
    double playsUntil_ = kNever;
};

}  // namespace mall
