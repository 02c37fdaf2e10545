// Small drivers for the particle systems of a scene.
#pragma once

#include "engine/graphics/particle_system.h"
#include "engine/scene/node.h"

namespace mall {

// Disabling it lets the particles that are in the air live out their time.
class ParticlePlayOnEnable final : public Component {
public:
    Ref<ParticleSystem> particleToPlay;

    void OnValidate() override { Require(particleToPlay, "has nothing to play"); }
    void OnEnable() override { particleToPlay->Play(); }
    void OnDisable() override {
        if (particleToPlay) particleToPlay->Stop();
    }
};

// For an animation's events to call.
class ParticlePlayInAnimation final : public Component {
public:
    Ref<ParticleSystem> particleSystem;

    void PlayParticle() { particleSystem->Play(); }
    void StopParticle() { particleSystem->Stop(); }
};

// The base of those that work on the system beside them.
class ParticleCompanion : public Component {
public:
    Ref<ParticleSystem> particle;

    void OnValidate() override;
};

class ParticleEditor final : public ParticleCompanion {
public:
    void PlayParticleForSecond(float time);
    void StopParticle() { particle->Stop(); }
};

// Thins a stream out for the platform.
class RateOverTimeSetter final : public ParticleCompanion {
public:
    float androidRateOverTimeMultiplier = 0.5f;
    float iosRateOverTimeMultiplier = 1;

    void Start() override;
};

// Makes the particles travel with the camera: weather.
class SetLocalSimulationSpace final : public ParticleCompanion {
public:
    void Start() override;
};

}  // namespace mall
