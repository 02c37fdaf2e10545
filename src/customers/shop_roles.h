// What customers need of particular shops, beyond what every Area and Station offers. The shops implement these.
#pragma once

#include "engine/ref.h"
#include "engine/routines/routine.h"

namespace mall {

class Customer;
class PeriodicSpawner;
class Station;

// The station that hamburger customers go straight to, once it has put itself in `Instance`.
class IHamburgerStation {
public:
    static inline Ref<Station> Instance;
};

// A station whose customers sit through a film.
class ICinemaStation {
public:
    virtual ~ICinemaStation() = default;

    virtual bool Seats(Ref<Customer> customer) const = 0;
};

// The area where a visit to the kart track begins.
class IHelmetArea {
public:
    virtual ~IHelmetArea() = default;
};

class IKart {
public:
    virtual ~IKart() = default;

    // The whole ride.
    virtual Job Sit(Ref<Customer> customer) = 0;
};

// An area whose stations come in pairs that set off together: a roller coaster, a cable car, water slides.
class IRideArea {
public:
    virtual ~IRideArea() = default;

    virtual Ref<Station> NeighborStation(Ref<Station> station) const = 0;
};

// A Station with two or three lines, which a PeriodicSpawner fills in waves.
class ISequentialTaskStation {
public:
    virtual ~ISequentialTaskStation() = default;

    // 4 for a station of two lines.
    virtual int StationCapacity() const = 0;
    // In all its lines.
    virtual int TotalPersonCount() const = 0;
    virtual bool IsLineAvailable(int lineIndex) const = 0;

    virtual void SendCustomerSpecificLine(int lineIndex, Ref<Customer> customer) = 0;
    // Fills the lines at once.
    virtual void InstantSpawnCustomer() = 0;
};

// An Area of such stations. The spawner on its node puts itself in `periodicSpawner`.
class IPeriodicSpawnerArea {
public:
    virtual ~IPeriodicSpawnerArea() = default;

    Ref<PeriodicSpawner> periodicSpawner;
};

}  // namespace mall
