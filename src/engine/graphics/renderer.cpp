/*
 * Settles which material each slot of a renderer shows, and keeps the list of enabled renderers
 * that a render queue walks. Shared materials and private instances are held per slot in lists
 * that grow on demand. OnEnable and OnDisable must come in pairs, since each renderer remembers
 * its place in the list.
 */
#include "engine/graphics/renderer.h"

#include "engine/per_run.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

// A renderer is always disabled before it is destroyed, so these pointers never dangle.
PerRun<std::vector<Renderer*>> showing;

template <class T>
T& GrowTo(std::vector<T>& values, int index) {
    // New places hold null. The reference returned is good only until the list grows again.
    if (index >= std::ssize(values)) values.resize(index + 1);
    return values.at(index);
}

}  // namespace

const MaterialPtr& Renderer::SharedMaterial(int slot) const {
    const bool given = slot < std::ssize(sharedMaterials) && sharedMaterials.at(slot);
    return given ? sharedMaterials[slot] : Material::Default();
}

void Renderer::SetSharedMaterial(MaterialPtr material, int slot) {
    GrowTo(sharedMaterials, slot) = std::move(material);
}

Material& Renderer::InstanceMaterial(int slot) {
    MaterialPtr& instance = GrowTo(instances_, slot);
    // Also true after someone has set another shared material, which is then copied afresh.
    if (instance != SharedMaterial(slot)) {
        instance = Material::Make(*SharedMaterial(slot));
        SetSharedMaterial(instance, slot);
    }
    return *instance;
}

Look Renderer::CurrentLook(int slot) const {
    Look look = *SharedMaterial(slot);
    properties.ApplyTo(look);
    return look;
}

Tween Renderer::TweenColor(Color to, float duration, int slot) {
    // Looks the instance up at each step, so a material replaced midway is tweened on.
    return Tweens::Property(
        this, [=, this] { return InstanceMaterial(slot).color; },
        [=, this](Color color) { InstanceMaterial(slot).color = color; }, to, duration);
}

// Enabling or disabling a renderer may move the list and leave this span stale.
std::span<Renderer* const> Renderer::Showing() { return *showing; }

void Renderer::OnEnable() {
    listIndex_ = showing->size();
    showing->push_back(this);
}

void Renderer::OnDisable() {
    // The last renderer takes the freed place, so nothing else shifts: A B C without A becomes C
    // B.
    Renderer* last = showing->back();
    last->listIndex_ = listIndex_;
    showing->at(listIndex_) = last;
    showing->pop_back();
}

}  // namespace mall
