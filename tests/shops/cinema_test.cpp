/*
 * Runs cinema rooms through their cycle: viewers queue, sit down, the film starts with the third
 * of them, they pay when it ends, and the seats must be repaired before the next audience may sit.
 * The fixture empties the mall and keeps the first room, its area and its repair task, which the
 * helpers work on. Several tests break into the cycle with an upgrade and check that nobody is
 * charged twice or carried over into the next show. The last two cover the snack bar that feeds a
 * room's queue and the films of the three rooms.
 */
#include <algorithm>

#include "content/prefabs/shops/cinemas.h"
#include "customers/customer.h"
#include "engine/animation/animator.h"
#include "shops/cinema/cinema_chair.h"
#include "shops/cinema/cinema_special_room.h"
#include "shops/cinema/cinema_station.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

using namespace prefabs;

// Nobody comes but those whom a test admits.
class CinemaTest : public MallTest {
public:
    // The areas are closed to passers-by before those already present are destroyed, so that no
    // newcomer can slip in between. The references kept are those of the first shop in the list.
    void Open(const Kinds& kinds = {kCinemaRoom1}) {
        OpenShops(kinds);
        for (const auto shop : Scene::FindAll<Area>()) shop->CanCustomersPickThisArea = false;
        for (const auto customer : Scene::FindAll<Customer>()) customer->DestroyCustomer();
        room = shops.front()->GetInChildren<CinemaStation>();
        area = room->MyArea;
        repair = room->taskList.front();
    }

    void Admit(int count) {
        for (int i = 0; i < count; ++i) area->SpawnCustomer();
    }

    // Takes a chair's predicate as a pointer to member, so the same count serves for seated and
    // for broken chairs.
    int Count(bool (CinemaChair::*is)() const) const { return int(std::ranges::count_if(room->chairs, is)); }
    int Seated() const { return Count(&CinemaChair::IsCustomerSitting); }
    int Paid() { return Served(area->ownershipType); }
    bool FilmPlays() const { return room->cinemaSequenceAnimator->IsInState("CinemaSequence"); }

    // An upgrade has two steps, clearing the shop and then applying the option, with half a second
    // between them for the clearing to take effect.
    void Upgrade() {
        area->BeforeOptionChosen(true);
        Run(0.5);
        area->OnOwnershipOptionChosen(2, 1);
    }

    [[nodiscard]] bool ShowFilmTo(int viewers) {
        Admit(viewers);
        return RunUntil([this] { return FilmPlays(); });
    }
    [[nodiscard]] bool AwaitRepair() {
        return RunUntil([this] { return repair->taskFill->isActive; });
    }

    Ref<CinemaStation> room;
    Ref<Area> area;
    Ref<Task> repair;
};

TEST_F(CinemaTest, TheThirdViewerStartsTheFilmAndTheSeatsAreMendedBeforeTheNext) {
    Open();
    Admit(2);
    // Time enough for both to walk in and sit, so the film is held back by the missing third
    // viewer and not by the walk.
    Run(12);
    EXPECT_EQ(Seated(), 2);
    EXPECT_FALSE(room->IsCinemaWorking);

    ASSERT_TRUE(ShowFilmTo(1));
    // The wait for the film ended as it began, so the clock starts there: a tenth of a second
    // before movieDuration nobody has paid, and a tenth after it all three have.
    Run(room->movieDuration - 0.1);
    EXPECT_EQ(Paid(), 0);
    Run(0.2);
    EXPECT_EQ(Paid(), 3);

    ASSERT_TRUE(AwaitRepair());
    EXPECT_EQ(Count(&CinemaChair::IsBroken), 3);
    Admit(3);
    Run(8);
    EXPECT_EQ(room->waitingLine->GetLineCount(), 3) << "Nobody takes a seat until the repair is done";

    repair->fixObjects.front()->OnTaskProgress(0.5f);
    // Half of the repair shows as a weight of 50 on the dirty chairs; those that nobody used must
    // stay at 0.
    for (const Ref<CinemaChair> chair : room->chairs) {
        EXPECT_EQ(chair->GetBlendShape(), chair->dirt->IsActiveSelf() ? 50 : 0);
    }
    ASSERT_TRUE(PlayUntil([this] { return FilmPlays(); }));
    EXPECT_EQ(Count(&CinemaChair::IsBroken), 0);
    EXPECT_TRUE(room->cinemaReadyCustomers.empty());
    EXPECT_FALSE(Logged("STUCK FIX"));
}

TEST_F(CinemaTest, AViewerWithoutASeatLeaves) {
    Open();
    // Four chairs are kept for five viewers. Making the repair ready first holds them all in the
    // queue, so they go in as one audience and the fifth finds no seat.
    room->chairs.resize(4);
    repair->TaskReady();
    Admit(5);
    ASSERT_TRUE(PlayUntil([this] { return FilmPlays(); }));
    EXPECT_EQ(Seated(), 4);
    EXPECT_EQ(CountLogged("Chair not active"), 1);
}

TEST_F(CinemaTest, ThoseSentHomeByAnUpgradePayAndDoNotCountForTheNextShow) {
    Open();
    Admit(2);
    ASSERT_TRUE(RunUntil([this] { return Seated() == 2; }));
    const Ref<Customer> viewer = room->sittingCustomers.at(0);
    Upgrade();
    EXPECT_EQ(Paid(), 2);
    EXPECT_FALSE(room->Seats(viewer)) << "Back from the pool, it would never be given a seat again";

    // Two new viewers are one short of a show. If the two sent home still counted, there would be
    // four and the film would start.
    Admit(2);
    Run(12);
    EXPECT_EQ(Seated(), 2);
    EXPECT_FALSE(room->IsCinemaWorking);
    EXPECT_TRUE(ShowFilmTo(1));
}

TEST_F(CinemaTest, AFilmCutShortByAnUpgradeDoesNotTurnOutTheNextAudience) {
    Open();
    ASSERT_TRUE(ShowFilmTo(3));
    Upgrade();
    EXPECT_FALSE(FilmPlays());
    Admit(2);
    Run(12);
    EXPECT_EQ(Seated(), 2);
    // The count stands at the first audience's three payments: the end of the interrupted film
    // must neither seat anyone out nor charge the two who came later.
    EXPECT_EQ(Paid(), 3);
}

TEST_F(CinemaTest, AnUpgradeReopensTheRepairAndChargesNoLeaverTwice) {
    Open();
    ASSERT_TRUE(ShowFilmTo(3));
    ASSERT_TRUE(AwaitRepair());
    Upgrade();
    EXPECT_EQ(Paid(), 3);
    Admit(3);
    // Six payments are the first three and the three new ones. The new audience can't sit down
    // before the repair is done, so getting there also shows that the task was opened again.
    EXPECT_TRUE(PlayUntil([this] { return Paid() == 6; }, 40));
}

TEST_F(CinemaTest, PopcornIsPaidForOnlyOnceARoomHasAPlace) {
    Open({kCinemaRoom1, kCinemaSnackBar});
    // The condition refuses progress, so the repair stays open until the test completes it itself.
    // The five viewers admitted next fill the room's queue, which leaves the customer with popcorn
    // nowhere to go.
    repair->taskFill->SetCanProgressTask(repair, [] { return false; });
    repair->TaskReady();
    Admit(5);
    const auto bar = shops.back()->GetInChildren<CinemaSpecialRoomStation>();
    bar->MyArea->SpawnCustomer();
    const Ref<Customer> customer = bar->waitingLine->GetCustomerAtIndex(0);
    const Ref<Node> popcorn = customer->visualing->GetAccessory(CustomerAccessoryTypes::Popcorn);

    ASSERT_TRUE(PlayUntil([&] { return popcorn->IsActiveSelf(); }));
    Run(3);
    EXPECT_TRUE(bar->waitingLine->HasCustomer(customer));
    EXPECT_EQ(Served(OwnershipType::CinemaSpecialRoom), 0);

    // With the repair done the queue moves on, and the customer changes lines and is counted
    // within the same short wait.
    repair->CompleteTask();
    Run(0.2);
    EXPECT_TRUE(room->waitingLine->HasCustomer(customer));
    EXPECT_EQ(Served(OwnershipType::CinemaSpecialRoom), 1);
}

TEST_F(CinemaTest, EachRoomPlaysItsFilm) {
    Open({kCinemaRoom1, kCinemaRoom2, kCinemaRoom3});
    for (const char* upgrade : {"oceanCinema1_2", "roadCinema1_2", "roadCinema1_3"}) Buy(upgrade);
    Play(8);
    for (const Ref<Node> shop : shops) {
        // The fixture's members are pointed at the shop in turn, since the helpers work on them.
        // The repair task remains that of the first room, so AwaitRepair does not follow this
        // loop.
        room = shop->GetInChildren<CinemaStation>();
        area = room->MyArea;
        StandAt({shop->Position().x + 1.6f, shop->Position().z - 1.4f});
        ASSERT_TRUE(ShowFilmTo(4));
        Run(2);
        Shot("film_" + shop->name);
        ASSERT_TRUE(RunUntil([this] { return !room->IsCinemaWorking; }));
        Run(0.8);
        Shot("litter_" + shop->name);
    }
}

}  // namespace
}  // namespace mall
