/*
 * Plays a shared effect at a place in the world. The system is looked up by type, moved, put on
 * the layer of the source's floor and only then started. The layer each effect had at first is
 * remembered, as the fallback for a source without a floor.
 */
#include "ui/effects/particle_manager.h"

#include <algorithm>
#include <optional>

#include "engine/graphics/particle_system.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

std::optional<int> FloorLayerOf(Ref<Node> source) {
    const auto floors = FloorDetector::Instance();
    if (!source || !floors) return std::nullopt;
    for (const Ref<Renderer> renderer : source->GetAllInChildren<Renderer>(Search::IncludeInactive)) {
        const int layer = renderer->node().layer;
        if (std::ranges::count(floors->floorLayers, layer) > 0) return layer;
    }
    return std::nullopt;
}

}  // namespace

void ParticleManager::PlayParticle(Vec3 particlePosition, ParticleType particleType, Ref<Node> floorSource) {
    // A type without an entry makes at() throw.
    const Ref<ParticleSystem> particle = particleDictionary.at(particleType);
    particle->node().SetPosition(particlePosition);
    SetFloorLayer(particle, floorSource);
    particle->Play();
}

void ParticleManager::SetFloorLayer(Ref<ParticleSystem> particle, Ref<Node> floorSource) {
    Node& effect = particle->node();
    // try_emplace stores only the first layer seen, so a floor layer set by an earlier play is not
    // taken for the home one.
    const int homeLayer = originalLayers_.try_emplace(particle, effect.layer).first->second;
    const int layer = FloorLayerOf(floorSource).value_or(homeLayer);
    if (effect.layer != layer) effect.SetLayerRecursively(layer);
}

}  // namespace mall
