// A station that serves each customer twice: at one of its racks, then at its till.
//
//     asset line --the line's task--> cash line --the line's task--> paid
//
// The station's own waiting line is the cash line, and its capacity counts everyone in any line. A customer's way
// through it is one job, its journey, which each kind of station writes from the steps below. An upgrade ends all
// journeys and destroys everyone in the lines. Whenever the station has emptied it asks its area for another wave.
#pragma once

#include <string_view>
#include <vector>

#include "customers/customer.h"
#include "customers/shop_roles.h"
#include "engine/text/format.h"
#include "shops/sequential/area_task_station.h"
#include "shops/sequential/cloth_waiting_line.h"

namespace mall {

class TwoStageStation : public AreaTaskStation, public ISequentialTaskStation {
public:
    bool enableDebugLogs = false;
    int stationCapacity = 4;
    std::vector<Ref<AssetWaitingLine>> AssetWaitingLines;

    Ref<SequentialCashWaitingLine> WaitingLineCash() const { return waitingLine.As<SequentialCashWaitingLine>(); }

    // ---- Room

    int StationCapacity() const override { return stationCapacity; }
    int TotalPersonCount() const override { return waitingLine->GetLineCount() + GetLineCount(); }
    int AcceptablePersonCount() const { return stationCapacity - TotalPersonCount(); }
    bool IsAvailable() const override { return Station::IsAvailable() && AcceptablePersonCount() > 0; }
    bool IsLineAvailable(int lineIndex) const override;
    // These two look at the asset lines alone.
    virtual int GetLineCount() const;
    virtual bool CanTakeCustomer() const { return PickWaitingLine() != nullptr; }

    // One customer for each asset line.
    void InstantSpawnCustomer() override;
    void StopWaitingForCustomer() override;
    void OnOptionChosen() override { AskForWave(); }

    void OnValidate() override;

protected:
    // The tag begins its trace lines.
    explicit TwoStageStation(std::string_view tag) : tag_(tag) {}

    // The shortest that is below its limit, or none.
    Ref<AssetWaitingLine> PickWaitingLine() const;
    // -1 for none.
    int IndexOf(Ref<AssetWaitingLine> line) const;
    // An option chosen with no stop before it sends the cash line's customers again, in the middle of their journeys.
    bool IsAlreadyServing(Ref<Customer> customer) const { return waitingLine->HasCustomer(customer); }
    void SpawnAtHeadOf(const AssetWaitingLine& line);
    void AskForWave();

    // ---- The steps of a journey

    // A customer's stay in one line. Each wait cancels the journey once the token is cancelled or the customer is gone.
    struct Turn {
        Ref<Customer> customer;
        Ref<ClothWaitingLine> line;
        CancelToken token;
        int framesBetweenTests = 1;

        bool IsFirst() const { return line->CurrentCustomer() == customer; }
        bool IsWithin(float reachSquared) const { return line->SquaredDistanceToHead(*customer) < reachSquared; }
        bool IsServed() const { return line->taskAfterCompleted; }
        void ThrowIfOver() const;

        auto Until(auto condition) const {
            const auto test = [turn = *this, condition] {
                turn.ThrowIfOver();
                return condition();
            };
            return WaitUntil(test, token, {.every = framesBetweenTests});
        }
    };

    // The hand-over at a rack is never quicker than this.
    static constexpr float kLeastSecondsAtRack = 1;

    void BeginServing(const Turn& turn);
    // From readying the till's task until the customer has paid and left the line.
    Routine CheckOut(Turn turn);
    static void LeaveLine(const Turn& turn) { turn.line->RemoveCustomer(turn.customer, true); }

    template <class... Args>
    void D(std::string_view pattern, const Args&... args) const {
        if (enableDebugLogs) Say(Format(pattern, args...));
    }

private:
    void Say(std::string_view message) const;

    std::string_view tag_;
};

}  // namespace mall
