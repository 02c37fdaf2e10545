/*
 * Drives the particle system on the same node: plays it for a limited time, scales its rate once
 * at start, or ties its simulation to the main camera's node.
 */
#include "ui/effects/particle_players.h"

#include "engine/app.h"
#include "engine/graphics/camera.h"

namespace mall {

void ParticleCompanion::OnValidate() {
    particle = node().Get<ParticleSystem>();
    Require(particle, "has no particle system beside it");
}

void ParticleEditor::PlayParticleForSecond(float time) {
    particle->Play();
    Invoke("StopParticle", time, [this] { StopParticle(); });
}

void RateOverTimeSetter::Start() {
    const bool isIos = App::Settings().platform == "ios";
    // Scales the rate already set, so 20 at 0.5 becomes 10. Any platform but "ios" takes the
    // Android value.
    particle->effect.rateOverTime *= isIos ? iosRateOverTimeMultiplier : androidRateOverTimeMultiplier;
}

void SetLocalSimulationSpace::Start() { particle->simulationSpace = Camera::Main()->node(); }

}  // namespace mall
