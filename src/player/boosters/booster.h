// The map's one vehicle. It is hidden, parked (where the BoosterManager puts it) or ridden (on the player, until its
// time is up). Which kind of vehicle it is gets decided each time it appears.
#pragma once

#include <string_view>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {

class Animator;
class BoosterRider;
class ParticleSystem;

class Booster final : public Component {
public:
    // The parts of one kind.
    struct BoosterAnimators {
        BoosterType boosterType = BoosterType::None;
        Ref<Node> root;  // holds all the rest

        Ref<Node> VehicleModel;   // parked; optional
        Ref<Component> DoRotate;  // spins the parked model; optional

        Ref<Node> VehicleModelInPlayer;  // ridden; may carry a BoosterRider
        Ref<Animator> DriverAnimator;
        Ref<Animator> VehicleAnimator;  // optional
        Ref<Node> carryTransform;
        std::vector<Ref<ParticleSystem>> VechileSmokes;
        std::vector<Ref<Node>> OpenObjects;  // shown only during the ride

        Ref<BoosterRider> Rider() const;
        void ShowRidden(bool ridden) const;
    };

    static constexpr int kKindByLevel = -1;
    // The length of a ride that the table says nothing about, and the most that buying more can add up to.
    static constexpr float kUsualRideSeconds = 180;

    std::vector<BoosterAnimators> boosterAnims;  // by BoosterType
    Ref<Node> parkingDecoration;
    Ref<Node> firstRideMarker;
    Ref<Collider> trigger;  // on this node
    bool showLogs = false;

    // Others only read these.
    int typeInt = -1;
    // Set as the panel opens, which it does not do again until the player has walked away.
    bool PlayerIn = false;
    bool timerActive = false;
    float currentTimer = 0;  // seconds left of the ride

    // As the player starts and stops during a ride.
    Event<> OnMove, OnStop;

    static float GetDuration();
    const BoosterAnimators& CurrentBoosterAnimator() const { return boosterAnims.at(typeInt); }

    // Starts a ride wherever the player is, or adds `time` to the running one. A gift (`dailyLogin`) lasts just that
    // time and adds without limit; any other ride lasts GetDuration(). `prefSave` lets it count as the first ride.
    void buyBooster(float time, bool dailyLogin, bool prefSave);
    void AddTimeOnCurrentBooster(float time, float maxTime);
    void SetterBooster(int selectBooster);
    void BoosterMoving(bool moving);
    void Disable();
    // Frees the place it is parked on, if any.
    void LeaveSpawnPoint();
    static bool IsFirstRideAhead();
    // The kind that a gift of riding time would go to now, of so many; for its picture.
    static int KindOfNextGift(int kindCount);

    void OnValidate() override;
    void OnEnable() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int KindByLevel() const;
    void Mount();
    void Dismount();
    void RecordRide(bool prefSave) const;
    Routine Countdown(float seconds);
    void Log(std::string_view message) const;
};

}  // namespace mall
