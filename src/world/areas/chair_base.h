// A place where one customer sits for a while: a cinema seat, a stool, a kart, a sunbed. Its shop says when.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class Area;
class Customer;

class ChairBase : public Component {
public:
    Ref<Node> sittingPoint;
    // The walkable spot in front, from which the customer sits down and on which it lands again.
    Ref<Node> movePoint;
    // The nearest one above the seat, if there is one.
    Ref<Area> area;

    // From the call of Sit to the call of Leave: the next customer may be on its way while the last still hops off.
    bool IsOccupied = false;
    Ref<Customer> CurrentCustomer;
    // The last one given the seat, kept after it has left.
    Ref<Customer> cachedCurrentCustomer;

    // Ends when the customer sits.
    virtual Job Sit(Ref<Customer> customer);
    // Ends when the customer has been sent on its way.
    virtual Job Leave();
    virtual bool IsCustomerSitting() const;

    void OnValidate() override;
    void OnCreate() override;

protected:
    ChairBase() = default;

    // Between the hop off the seat and the choice of where to go next.
    virtual Routine OnBeforeExitRoute(Ref<Customer> customer) { return {}; }

    void Occupy(Ref<Customer> customer);
    // Frees the seat and returns who is leaving it: none if that customer is gone.
    Ref<Customer> Vacate();
    // The same answer, with the seat left occupied.
    Ref<Customer> Sitter();
    // Onto the move point, with empty hands.
    Routine HopOff(Ref<Customer> leaver);
};

}  // namespace mall
