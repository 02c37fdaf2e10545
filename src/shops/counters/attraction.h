// What a counter needs of the attraction that it stands in front of: loungers behind towels, karts behind helmets.
#pragma once

#include "engine/ref.h"

namespace mall {

class Station;

// An Area whose customers have paid at a counter.
class IAttractionArea {
public:
    virtual ~IAttractionArea() = default;

    // Free places that nobody has been promised.
    virtual int availablePersonCount() const = 0;
    // The first active station, even if it is full or being upgraded; or none.
    virtual Ref<Station> GetOpenedStation() const = 0;
    bool HasOpenedStation() const { return GetOpenedStation() != nullptr; }
};

// A Station of such an area.
class IAttractionStation {
public:
    virtual ~IAttractionStation() = default;

    // Places promised. The counter raises it as it sends a customer; the station lowers it as it seats or turns away.
    int currentCustomerCount = 0;
};

}  // namespace mall
