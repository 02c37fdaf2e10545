// A station's queue: the customer at index i belongs on point i, and point 0 is where the station serves.
// The line only keeps the order and moves people up. Who joins and who leaves is the station's business.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "world/areas/line_container.h"

namespace mall {

class WaitingLine : public Component, public ILineContainer {
public:
    // Head first; the line's children unless set. The queue faces their parent.
    std::vector<Ref<Node>> linePoints;
    // At this length the station is no longer offered. It does not stop AddCustomer.
    int maxWaitingPersonCount = 0;

    virtual void AddCustomer(Ref<Customer> customer);
    // With `adjust` the others move up.
    virtual void RemoveCustomer(Ref<Customer> customer, bool adjust);
    // Starts everyone else walking to the point of their index. Those beyond the last point stay where they are.
    void AdjustCustomers(const std::vector<Ref<Customer>>& excludedCustomers = {});
    // Destroys everyone in the line.
    void CleanLine();

    const std::vector<Ref<Customer>>& GetCustomers() const { return lineList; }
    bool IsLimitReached() const { return GetLineCount() >= maxWaitingPersonCount; }
    bool IsFilled() const { return lineList.size() >= linePoints.size(); }

    // Throws std::out_of_range.
    Ref<Node> GetLinePointAtIndex(int index) const { return linePoints.at(index); }
    // None, with an error in the log, for a customer who has no point.
    Ref<Node> GetCustomersLinePoint(Ref<Customer> customer) const;
    // None when the line is filled.
    Ref<Node> GetFirstEmptyLine() const { return IsFilled() ? nullptr : linePoints[lineList.size()]; }
    // In a straight line to the nearest point, and not squared.
    float GetMinDistanceToLine(Ref<Customer> customer) const;

    void PopulateLinePoints() { linePoints = node().Children(); }

    void OnValidate() override;
};

}  // namespace mall
