// What a customer does on a massage seat, at a cash machine and on a kart. The shop hosts the animations.
#pragma once

#include "core/singletons.h"
#include "customers/customer.h"
#include "engine/tween/tween.h"

namespace mall {

class IKart;
class MeshRenderer;

class CustomerMassage final : public SideComponent<Customer, CustomerMassage> {
public:
    float upValue = 0.1f;

    // Lies down and bounces with the seat, once for each 0.3 of `massageTime`.
    Routine CustomerMassageAnimation(float massageTime, Ref<MeshRenderer> seatRenderer);
    // Both move customer and seat, and return the seat's tween, which is the slower.
    Tween MassageTweenToUp(Ref<Node> seat) { return Bounce(seat, upValue); }
    Tween MassageTweenToDown(Ref<Node> seat) { return Bounce(seat, -upValue); }

private:
    Tween Bounce(Ref<Node> seat, float rise);
};

class CustomerATM final : public SideComponent<Customer, CustomerATM> {
public:
    float upValue = 0.1f;

    // Presses the buttons while the machine's part bobs, once for each 0.3 of `massageTime`.
    Routine CustomerATMAnimation(float massageTime, Ref<Node> part);
    Tween ATMTweenToUp(Ref<Node> part) const;
    Tween ATMTweenToDown(Ref<Node> part) const;
};

class CustomerRide final : public SideComponent<Customer, CustomerRide> {
public:
    bool IsRiding() const { return isRiding_; }

    void StartRide(Ref<IKart> kart) { StartRoutine(Ride(kart)); }

    void OnDisable() override;

private:
    Routine Ride(Ref<IKart> kart);

    bool isRiding_ = false;
};

}  // namespace mall
