// The world's shared one-shot effects. There is one system of each type, which is moved and played again every time.
#pragma once

#include <map>

#include "engine/scene/node.h"

namespace mall {

class ParticleSystem;

class ParticleManager final : public Component {
public:
    enum class ParticleType { CleanParticle, TaskCompleteParticle };

    static inline Ref<ParticleManager> instance;
    static Ref<ParticleManager> Instance() { return instance; }

    // Needs every type.
    std::map<ParticleType, Ref<ParticleSystem>> particleDictionary;

    void PlayParticle(Vec3 particlePosition, ParticleType particleType, Ref<Node> floorSource);
    // To the layer of the floor that the source is drawn on, so that it is hidden with that floor; with none, back to
    // the layer it first had.
    void SetFloorLayer(Ref<ParticleSystem> particle, Ref<Node> floorSource);

    void OnCreate() override { instance = this; }

private:
    std::map<Ref<ParticleSystem>, int> originalLayers_;
};

}  // namespace mall
