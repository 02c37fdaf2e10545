/*
 * Grows a soft ice on the machine by driving a blend shape with the task's progress, then hides it
 * and tosses a pooled cone to the tray from the same spot. The double machine inherits this and
 * widens the virtual SetDripping, so the base's enter, exit and serving steps work both drips.
 */
#include "shops/food/ice_cream_prepare.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"

namespace mall {

void IceCreamPrepare::OnValidate() {
    KitchenTaskFix::OnValidate();
    Require(iceCreamObject && iceCream && iceCreamDrop, "needs an ice cream and its drip");
    Require(iceCreamTrayTransformRef, "needs a place on the tray");
}

void IceCreamPrepare::OnTaskReady() {
    KitchenTaskFix::OnTaskReady();
    iceCream->SetBlendShapeWeight(0, 0);
    iceCreamObject->SetActive(true);
}

void IceCreamPrepare::OnTaskProgress(float progress) {
    // Progress runs from 0 to 1 and the weight from 0 to kFullWeight, so a task half done shows a
    // half-grown ice.
    iceCream->SetBlendShapeWeight(0, progress * MeshRenderer::kFullWeight);
}

void IceCreamPrepare::OnTaskComplete() {
    KitchenTaskFix::OnTaskComplete();
    ServeCone(PoolObjectType::IceCream);
}

void IceCreamPrepare::SetDripping(bool dripping) { dripping ? iceCreamDrop->Play() : iceCreamDrop->Stop(); }

void IceCreamPrepare::ServeCone(PoolObjectType cone) {
    iceCreamObject->SetActive(false);
    SetDripping(false);
    Serve(Serving::Make(cone, *iceCreamObject), iceCreamTrayTransformRef);
}

void IceCreamDoublePrepare::OnValidate() {
    IceCreamPrepare::OnValidate();
    Require(iceCreamDrop2, "needs a second drip");
}

// Does not call the single machine's version, which would send a single cone to the tray as well.
void IceCreamDoublePrepare::OnTaskComplete() {
    SetSkinMeshRenderersZero(true);
    OnTaskCompleteEvent.Raise();
    ServeCone(PoolObjectType::IceCreamDouble);
}

void IceCreamDoublePrepare::SetDripping(bool dripping) {
    IceCreamPrepare::SetDripping(dripping);
    dripping ? iceCreamDrop2->Play() : iceCreamDrop2->Stop();
}

}  // namespace mall
