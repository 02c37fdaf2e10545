// The kart track. It earns nothing itself: the helmet counter takes the money, reserves a place at a station by raising
// its `currentCustomerCount`, and sends the customer over.
#pragma once

#include <string_view>
#include <vector>

#include "shops/counters/attraction.h"
#include "shops/sequential/area_task_station.h"
#include "world/areas/area.h"

namespace mall {

class GoKart;
class GoKartPathManager;
class HelmetStation;

class GoKartStation final : public AreaTaskStation, public IAttractionStation {
public:
    bool enableDebugLogs = false;
    // All those below the station unless set.
    std::vector<Ref<GoKart>> karts;

    int availableKartCount() const;
    int availablePersonCount() const { return availableKartCount() - currentCustomerCount; }
    bool IsAvailable() const override { return Station::IsAvailable() && availablePersonCount() > 0; }
    Ref<GoKart> GetRandomAvailableKart() const;

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;

    // Destroys the riders and the queue, and parks every kart.
    void ResetAfterUpgrade();
    // Once the option has been chosen.
    void OnUpgrade();

    void AssignKarts();
    void OnValidate() override;

private:
    Routine QueueUp(Ref<Customer> customer, CancelToken token);
    void EmptyLine();
    void D(std::string_view message) const;
};

// Its stations are all GoKartStations.
class GoKartArea final : public Area, public IAttractionArea {
public:
    Ref<GoKartPathManager> pathManager;
    // Reset together with the track.
    Ref<HelmetStation> helmetStation;

    // Free karts less reservations, over all stations; 0 while it cannot take anybody.
    int availablePersonCount() const override;
    Ref<Station> GetOpenedStation() const override;

    void BeforeOptionChosen(bool isUpgrade) override;
    void OnOwnershipOptionChosen(int level, int optionIndex) override;

    void OnValidate() override;

private:
    void ClearTrack();
};

}  // namespace mall
