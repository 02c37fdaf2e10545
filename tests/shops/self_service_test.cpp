/*
 * Plays a toilet booth and a massage seat through one use each, in a shop opened by the fixture.
 * Each test waits with RunUntil for a state that the station or its customer reaches, then checks
 * the served count and whether the station is available. The waits follow the order of a visit, so
 * each check relies on the one before it.
 */
#include "content/prefabs/fittings/storages.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "customers/customer.h"
#include "engine/animation/animator.h"
#include "shops/stack_drop/stack_drop_stations.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/storage/player_storage.h"
#include "world/storage/transfer_points.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

class SelfService : public MallTest {
public:
    // The first booth, which the opening's customer takes.
    template <class Booth>
    Booth& Open(const prefabs::ShopKind& kind) {
        OpenShop(kind);
        return *shops.front()->GetInChildren<Booth>();
    }

    // Drops the height, so a station's position can be passed as it is.
    void StandAt(Vec3 point) { MallTest::StandAt({point.x, point.z}); }
};

TEST_F(SelfService, AToiletPaysAtTheExitAndStaysOpenUntilItHasPaper) {
    Toilet& toilet = Open<Toilet>(prefabs::kToilets);
    const Task& task = *toilet.taskList.front();
    const auto doorAngle = [&] { return std::abs(toilet.doorTransform->LocalEulerAngles().y); };
    StandAt(toilet.Position() + Vec3{0, 0, -5});
    ASSERT_TRUE(RunUntil([&] { return toilet.blur->IsActiveSelf(); }));
    Run(1);
    Shot("toilet_in_use");

    // The task is ready while the customer still counts as unserved; the count is 1 only once the
    // toilet has let go of them.
    ASSERT_TRUE(RunUntil([&] { return task.taskReady; }));
    EXPECT_EQ(Served(OwnershipType::Toilet), 0);
    ASSERT_TRUE(RunUntil([&] { return !toilet.cachedCustomer; }));
    EXPECT_EQ(Served(OwnershipType::Toilet), 1);

    StandAt(task.Position());
    EXPECT_EQ(task.progress(), 0);
    EXPECT_FALSE(toilet.IsAvailable());
    EXPECT_NEAR(doorAngle(), 90, 0.1f);

    StandAt(shops.front()->GetInChildren<StorageGiver>()->Position() + prefabs::kSpotInFront);
    // Counted between the giver and the toilet, so the difference below is just what the refill
    // took.
    const int rolls = PlayerStorage::instance->StoredCount();
    StandAt(task.Position());
    EXPECT_TRUE(toilet.IsAvailable());
    EXPECT_EQ(PlayerStorage::instance->StoredCount(), rolls - 1);
    EXPECT_NEAR(doorAngle(), 180, 0.1f);
}

TEST_F(SelfService, AMassageIsPaidOnGettingOffAndTheSeatNeverLooksFreeMeanwhile) {
    MassageSeat& seat = Open<MassageSeat>(prefabs::kMassageRoom);
    StandAt(seat.Position() + Vec3{2, 0, -4});
    ASSERT_TRUE(
        RunUntil([&] { return seat.cachedCustomer && seat.cachedCustomer->GetAnimator()->GetBool("massage"); }));
    Run(1.5);
    Shot("massage_in_use");

    ASSERT_TRUE(RunUntil([&] { return !seat.cachedCustomer->GetAnimator()->GetBool("massage"); }));
    // Read after the animation has ended, so only a payment that follows it ends the next wait.
    const int servedBefore = Served(OwnershipType::MassageRoom);
    ASSERT_TRUE(RunUntil([&] { return Served(OwnershipType::MassageRoom) > servedBefore; }));
    EXPECT_LT(Distance(seat.cachedCustomer->Position(), seat.jumpPos->Position()), 0.2f);
    // Has to time out: at 60 frames a second the condition is checked 601 times over 600 steps,
    // and one free moment would fail the test.
    EXPECT_FALSE(RunUntil([&] { return seat.IsAvailable(); }, 10));
    EXPECT_FALSE(seat.cachedCustomer);
}

}  // namespace
}  // namespace mall
