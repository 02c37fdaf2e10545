// What shows in the world. Renderers do nothing from frame to frame: they are only asked when a picture is drawn.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/scene/node.h"

namespace mall {

class RenderQueue;
class Tween;

// Shows while it is active and enabled, to the cameras whose culling mask has its node's layer.
class Renderer : public Component {
public:
    // One for each slot of a mesh; a slot without one takes Material::Default().
    std::vector<MaterialPtr> sharedMaterials;
    // Overrides the properties of every material.
    PropertyBlock properties;
    // Of two see-through things the higher is drawn over the lower; of equals, the nearer.
    int sortingOrder = 0;

    const MaterialPtr& SharedMaterial(int slot = 0) const;
    void SetSharedMaterial(MaterialPtr material, int slot = 0);
    // A copy that only this renderer uses, made at the first call.
    Material& InstanceMaterial(int slot = 0);
    // The material with the properties laid over it.
    Look CurrentLook(int slot = 0) const;

    // Tweens the colour of the instance material.
    Tween TweenColor(Color to, float duration, int slot = 0);

    // Called once for each camera of each picture. It must not change the scene.
    virtual void Submit(RenderQueue& queue) = 0;

    // Those that show now, in no particular order.
    static std::span<Renderer* const> Showing();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<MaterialPtr> instances_;
    std::size_t listIndex_ = 0;
};

}  // namespace mall
