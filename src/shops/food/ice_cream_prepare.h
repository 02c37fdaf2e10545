// Soft-ice machines for a food counter. The ice cream grows while the task is worked, and then flies to the tray.
#pragma once

#include "shops/food/serving.h"

namespace mall {

class IceCreamPrepare : public KitchenTaskFix {
public:
    // Stands on the machine while the task is open.
    Ref<Node> iceCreamObject;
    // Its first blend shape follows the progress.
    Ref<MeshRenderer> iceCream;
    // Drips while the player is there.
    Ref<ParticleSystem> iceCreamDrop;
    Ref<Node> iceCreamTrayTransformRef;

    void OnTaskReady() override;
    void OnTaskEnter() override { SetDripping(true); }
    void OnTaskExit() override { SetDripping(false); }
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void OnValidate() override;

protected:
    virtual void SetDripping(bool dripping);
    void ServeCone(PoolObjectType cone);
};

class IceCreamDoublePrepare final : public IceCreamPrepare {
public:
    Ref<ParticleSystem> iceCreamDrop2;

    void OnTaskComplete() override;

    void OnValidate() override;

private:
    void SetDripping(bool dripping) override;
};

}  // namespace mall
