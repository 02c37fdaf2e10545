// What a customer carries through a clothes shop: first the item, then the bag it is packed in.
//
// The package belongs to the Pool. It goes back when the next one replaces it, or with the customer.
#pragma once

#include <map>
#include <vector>

#include "core/kinds/pool_object_type.h"
#include "core/singletons.h"
#include "customers/customer.h"
#include "engine/text/ordered_map.h"

namespace mall {

class Area;

using PoolTransformDict = OrderedMap<PoolObjectType, Ref<Node>>;

class CustomerWear final : public SideComponent<Customer, CustomerWear> {
public:
    // The states of the animator's hand layer.
    static constexpr AnimatorId Empty = "Empty", PantCarry = "CustomerCarryPant", BagCarry = "CustomerCarryBag",
                                BoxCarry = "CustomerCarryBox", CapCarry = "CustomerCarryCap",
                                SocksCarry = "CustomerCarrySocks";

    // Where each kind is held, and in which state. Kinds that are not listed take the defaults.
    PoolTransformDict wearTransformRefs;
    Ref<Node> defaultWearTransformRef;
    Ref<Node> defaultBagTransformRef;
    std::map<PoolObjectType, AnimatorId> wearAnimRefs;
    AnimatorId defaultWearAnimRef = BoxCarry;

    std::vector<CustomerCommand> commandsAfterWear{CustomerCommand::GoToClothChange, CustomerCommand::LeaveAirport};

    Ref<Node> currentPackage;
    // False while the item is carried shrunken.
    bool setLocScale = true;

    // ---- Carrying

    // The item is the package once the hands have closed on it.
    Job PassToWearAnim(PoolObjectType poolType, Ref<Node> item);
    // Only the pose.
    Job ReturnToEmpty();
    void SetHandSpeed(float value);
    void OnShopPackageGetComplete(float happiness);
    // To the pool, if there is one.
    void GiveUpPackage();

    void Cheer();
    Routine WaitTillCheerFinish();

    // ---- Leaving a shop

    // False, with nothing done, unless a cabin can take the customer.
    bool TryGoToClothChange();
    void OnClothStationComplete(Ref<Area> area);

    void OnValidate() override;
    void Start() override;
    void OnDisable() override;

private:
    Animator& Body() const { return *cachedComponent->GetAnimator(); }
    void PoseHands(AnimatorId state);
};

}  // namespace mall
