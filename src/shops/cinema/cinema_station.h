// A cinema room, which serves its customers a show at a time.
//
//     waiting --a third viewer is ready--> seating --> the film --> all pay and leave --the seats are mended--> waiting
//
// A customer is ready once it stands at the line. The first two take their seats while they wait for the third.
#pragma once

#include <string_view>
#include <vector>

#include "customers/shop_roles.h"
#include "engine/per_run.h"
#include "world/areas/area.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/staff/task_helper.h"

namespace mall {

class Animator;
class CinemaChair;

class CinemaStation final : public Station, public ICinemaStation {
public:
    static constexpr int kFewestViewers = 3;

    // ---- Set by the scene

    // All those below the station unless set.
    std::vector<Ref<CinemaChair>> chairs;
    // The film is its state "CinemaSequence".
    Ref<Animator> cinemaSequenceAnimator;
    float movieDuration = 5;
    bool enableDebugLogs = false;

    // ---- State

    // From the start of the seating until the last viewer has stood up.
    bool IsCinemaWorking = false;
    // For the next show.
    std::vector<Ref<Customer>> cinemaReadyCustomers;
    // Those given a seat for it, until all of them sit.
    std::vector<Ref<Customer>> sittingCustomers;

    void SendCustomer(Ref<Customer> customer) override;
    // Ends when the customer is ready. It heeds no token: an upgrade ends it by emptying the line.
    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override;
    bool Seats(Ref<Customer> customer) const override;
    bool IsCloseToWaitingLine(Ref<Customer> customer) const;

    // Seats those who are ready, unless a show, a repair or an upgrade is under way. With enough of them, it begins.
    void TryStartCinema();

    // Calls off the show. Whoever has a seat pays for it all the same, and goes back to the pool.
    void ResetAfterUpgrade();
    // Reopens the room, with any repair that the upgrade interrupted.
    void OnUpgrade();

    void OnValidate() override;
    void Start() override;

private:
    void RearrangeLine();
    // False if it was ready already.
    bool MarkReady(Ref<Customer> customer);
    void OnAddedCinemaReadyCustomer();
    void OnAllTasksCompleted();

    void CustomerToSit(Ref<Customer> customer);
    Ref<CinemaChair> GetRandomAvailableChair() const;

    Job RunShow();
    Routine SeatAudience();
    Routine CinemaSequence();
    Routine WaitForCustomersToSit();
    void DismissAudience();

    void D(std::string_view message) const;

    Job show_;
    std::vector<Job> sitTasks_;
};

class CinemaArea final : public Area {
public:
    void BeforeOptionChosen(bool isUpgrade) override;
    void OnOwnershipOptionChosen(int level, int optionIndex) override;
};

// Refuses a customer who is already queuing for a film or a meal.
class CinemaWaitingLine final : public WaitingLine {
public:
    static inline PerRun<std::vector<Ref<CinemaWaitingLine>>> activeLines;

    void AddCustomer(Ref<Customer> customer) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void DropStaleEntries();
};

class CinemaTaskHelper final : public TaskHelper {};

}  // namespace mall
