/*
 * Tests what stacks, piles and shelves do with the objects they take: where each one is placed,
 * what is recorded, and how objects move on to another storage or back to the pool. The first
 * fixture makes bare storages and reads their contents as names. The second builds a supply shelf,
 * a drop point and a bin, and lets the player carry goods between them by standing in front of
 * each.
 */
#include <functional>

#include "content/panels/kit/look.h"
#include "content/prefabs/fittings/storages.h"
#include "content/prefabs/people/player.h"
#include "core/pool.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/text/enum_names.h"
#include "engine/widgets/text.h"
#include "player/player_movement.h"
#include "support/engine/shot.h"
#include "support/game/shop_floor_test.h"
#include "world/storage/player_storage.h"
#include "world/storage/storage_carrier.h"

namespace mall {
namespace {

using namespace prefabs;
using enum PoolObjectType;
using testing::ElementsAre;

void Roll(MeshBuilder& m) { m.Cylinder({}, 0.2f, 0.38f, paint::kSnow).OnBase(); }
void RollPrefab(Node& node) { node.Add<MeshRenderer>(Model(Roll)); }

class StorageTest : public ShopFloorTest {
public:
    StorageTest() {
        // All four types look alike, so the tests tell them apart by the names of their nodes.
        for (const auto type : {ToiletPaper, Towel, IceCreamArea, Tshirt}) AddPoolTemplate(type, RollPrefab);
    }

    // Makes a storage on its own node, which is also its holder. The layOut callback sets the
    // layout while the node is being built; a callback that sets nothing leaves the storage
    // without one.
    Storage& NewStorage(const std::function<void(Storage&)>& layOut) {
        const auto build = [layOut](Node& node) {
            auto& storage = node.Add<Storage>();
            storage.holder = node;
            layOut(storage);
        };
        return *Scene::Root().AddChild("Storage", build).Get<Storage>();
    }
    Storage& NewStack(int capacity) {
        return *Scene::Root().AddChild("Owner", [=](Node& node) { AddStack(node, capacity); }).GetInChildren<Storage>();
    }

    static Ref<Node> Put(Storage& storage, PoolObjectType type) {
        Node& object = Pool::instance->Get(type);
        storage.Take(object);
        return object;
    }
    static std::vector<std::string> Contents(const Storage& storage) {
        std::vector<std::string> names;
        // A dash marks a cell that is recorded but holds no object.
        for (const Ref<Node> entry : storage.storedObjects) names.push_back(entry ? entry->name : "-");
        return names;
    }
    // Tells a pooled object only by its being inactive, so the node must still exist.
    static bool IsPooled(Ref<Node> object) { return !object->IsActiveInHierarchy(); }
};

TEST_F(StorageTest, PilesGrowUpwardsAndCloseUpWhenAFilteredTargetPicksFromTheMiddle) {
    Storage& piles = NewStorage([](Storage& storage) { storage.is_vertical = true, storage.pileSize = 4; });
    Storage& freezer = NewStack(2);
    // With this filter set, the freezer turns away the towel that comes next.
    freezer.inputType = Storage::InputType::IceCreamArea;
    Put(freezer, Towel);
    EXPECT_TRUE(freezer.IsEmpty());

    Ref<Node> top;
    for (const auto type : {Towel, IceCreamArea, Towel, Towel, Towel, Towel}) top = Put(piles, type);
    Run(0.5);
    // The sixth object has index 5. With four to a pile, 5 / 4 puts it in the second pile, at z =
    // 0.5, and 5 % 4 on its second level, at y = 0.1.
    EXPECT_LT(Distance(top->LocalPosition(), {0, 0.1f, 0.5f}), 1e-4f);

    piles.Drop(freezer);
    // The first drop takes the ice cream from index 1. The second finds nothing that the freezer
    // accepts, so five towels stay.
    piles.Drop(freezer);
    Run(0.5);
    EXPECT_THAT(Contents(freezer), ElementsAre("IceCreamArea"));
    EXPECT_EQ(piles.StoredCount(), 5);
    // The gap has closed and the last towel now has index 4: the same pile, but its lowest level.
    EXPECT_LT(Distance(top->LocalPosition(), {0, 0, 0.5f}), 1e-4f);
}

TEST_F(StorageTest, WithoutALayoutObjectsGatherUnrecorded) {
    Storage& heap = NewStorage([](Storage&) {});
    EXPECT_EQ(Put(heap, Towel)->Parent(), heap.holder);
    // The object hangs under the holder but is not in the records, so even a search for any type
    // finds nothing.
    EXPECT_FALSE(heap.HasType(Any));
}

TEST_F(StorageTest, APileOfBillsNoticesAnEmptiedCellAndFillsItNext) {
    Storage& pile = NewStack(3);
    pile.moneyStorageAdded = true;
    Put(pile, Towel);
    const Ref<Node> collected = Put(pile, Towel);
    Put(pile, Towel);
    EXPECT_TRUE(pile.IsStorageMax());

    // Takes the bill out of its cell without telling the pile. IsStorageMax and BillsInCells
    // notice at once, while the list of stored objects is compared only after a further 1.1
    // seconds.
    collected->SetParent(nullptr);
    EXPECT_FALSE(pile.IsStorageMax());
    EXPECT_EQ(pile.BillsInCells(), 2);
    Run(1.1);
    EXPECT_THAT(Contents(pile), ElementsAre("Towel", "-", "Towel"));

    Put(pile, Tshirt);
    // The shirt has filled the hole, so all three cells are taken. The pile accepts a fourth
    // object all the same and starts again from the first cell: 3 % 3 = 0.
    EXPECT_EQ(Put(pile, ToiletPaper)->Parent(), pile.SpawnPoints->Child(0));
    EXPECT_THAT(Contents(pile), ElementsAre("Towel", "Tshirt", "Towel", "ToiletPaper"));
}

TEST_F(StorageTest, TheLabelIsRedWhenFullOrInNeed) {
    Ref<Storage> shelf;
    Build([&](Node& root) { shelf = AddDisplayCounter(root, {}, 2, paint::kRed); });
    shelf->needText = "Towels!";
    Step();
    for (const auto& [text, isRed] : {std::pair{"Towels!", true}, {"1/2", false}, {"2/2", true}}) {
        // Each row is checked before its own Put, so the rows stand for an empty shelf, one towel
        // and two. The need is shown only while the shelf is empty, and a green value of 0 marks
        // the red label.
        EXPECT_EQ(shelf->storageInfoTM->text, text);
        EXPECT_EQ(shelf->storageInfoTM->color.g == 0, isRed) << text;
        Put(*shelf, Towel);
    }
}

TEST_F(StorageTest, ABundleOfClothesIsTakenApartOnTheWayToThePool) {
    Storage& stack = NewStack(3);
    const Ref<Node> bundle = Scene::Root().AddChild("tshirtParent");
    const Ref<Node> shirt = Pool::instance->Get(Tshirt);
    shirt->SetParent(bundle);
    stack.Take(bundle);
    Put(stack, Towel);

    stack.SendBackThatDontMatch(Towel);
    // The bundle itself is destroyed and its reference turns empty, while the shirt inside goes
    // back to the pool.
    EXPECT_FALSE(bundle);
    EXPECT_TRUE(IsPooled(shirt));
    EXPECT_THAT(Contents(stack), ElementsAre("Towel"));

    // The shirt is no longer in the stack, and the one towel left has index 0. Both calls only
    // report a complaint and change nothing.
    stack.RemoveObjectWithReferance(shirt);
    stack.RemoveObjectWithIndex(1);
    EXPECT_THAT(Complaints(), ElementsAre("There is no such object", "There is no element with index 1"));
}

TEST_F(StorageTest, AFullCarrierSwapsOutItsNewestOrderOfAnotherKind) {
    Storage& cart = NewStack(2);
    auto& carrier = cart.node().Add<StorageCarrier>();
    Storage& shelf = NewStack(3);
    Put(cart, Towel);
    const Ref<Node> newest = Put(cart, Tshirt);

    // The cart is full with a towel and a shirt. The first roll replaces the shirt, as the newest,
    // and the second replaces the towel. The third finds only its own kind in the cart, so it is
    // refused and stays on the shelf.
    EXPECT_TRUE(carrier.TryGetStorage(Put(shelf, ToiletPaper), shelf, 0));
    EXPECT_TRUE(IsPooled(newest));
    EXPECT_TRUE(carrier.TryGetStorage(Put(shelf, ToiletPaper), shelf, 0));
    EXPECT_FALSE(carrier.TryGetStorage(Put(shelf, ToiletPaper), shelf, 0));
    EXPECT_THAT(Contents(cart), ElementsAre("ToiletPaper", "ToiletPaper"));
    EXPECT_EQ(shelf.StoredCount(), 1);
}

class TransferPointTest : public StorageTest {
public:
    TransferPointTest() {
        BuildMall([this](Node& floor) {
            const TransferPlan paper{.at = {-3, 0, 1}, .type = ToiletPaper, .icon = panels::icons::kToilet};
            giver = AddSupplyShelf(floor, paper, RollPrefab).giver;
            // Takes its type from the shelf's plan, so that what the giver hands out is what this
            // point accepts.
            dropPoint = AddDropPoint(floor, {.at = {0, 0, 1}, .type = paper.type, .icon = paper.icon});
            bin = AddBin(floor, {3.5f, 0, 1});
        });
        hands = PlayerStorage::instance;
    }

    void StandAt(Ref<Component> point) { MovePlayerTo(point->Position() + kSpotInFront); }

    Ref<StorageGiver> giver;
    Ref<StorageTransferrer> dropPoint;
    Ref<Trash> bin;
    Ref<PlayerStorage> hands;
};

TEST_F(TransferPointTest, ThePlayerSwapsOtherGoodsForALoadAndCarriesItToTheDropPoint) {
    const Ref<Node> towel = Put(*hands, Towel);
    StandAt(giver);
    // The swap takes a moment of standing still: after 0.2 seconds the towel is still in hand, and
    // after 0.4 it is gone.
    Run(0.2);
    EXPECT_THAT(Contents(*hands), ElementsAre("Towel"));
    EXPECT_FALSE(dropPoint->dropArea->IsActiveSelf());
    Run(0.2);
    EXPECT_THAT(Contents(*hands), ElementsAre("ToiletPaper"));
    EXPECT_TRUE(IsPooled(towel));
    Run(2);
    EXPECT_EQ(hands->StoredCount(), hands->maxCapacity);
    EXPECT_TRUE(dropPoint->dropArea->IsActiveSelf());
    Shot("supply_shelf");

    StandAt(dropPoint);
    Run(0.4);
    EXPECT_EQ(dropPoint->myStorage->StoredCount(), 1);
    // One roll has been dropped but the hands hold more, so the marker stays until the last one
    // has left them.
    EXPECT_TRUE(dropPoint->dropArea->IsActiveSelf());
    Run(1);
    EXPECT_EQ(dropPoint->myStorage->StoredCount(), hands->maxCapacity);
    EXPECT_FALSE(dropPoint->dropArea->IsActiveSelf());
}

// Also when another supply, or a dirty dish, is picked up in their place.
TEST_F(TransferPointTest, TheDropMarkerGoesWhenTheGoodsAreTakenAwayElsewhere) {
    const std::function<void()> takeAway[] = {
        [this] { hands->SendBackThatMatch(ToiletPaper); },
        [this] { hands->SendBackThatDontMatch(Towel); },
    };
    for (const auto& send : takeAway) {
        // Paper lies both below and above the towel, so removing from one end alone would fail the
        // test.
        for (const auto type : {ToiletPaper, Towel, ToiletPaper}) Put(*hands, type);
        EXPECT_TRUE(dropPoint->dropArea->IsActiveSelf());
        send();
        EXPECT_THAT(Contents(*hands), ElementsAre("Towel"));
        EXPECT_FALSE(dropPoint->dropArea->IsActiveSelf());
        // Empties the hands, or the towel would be left over for the second way of taking goods
        // away.
        hands->SendBackAllObjects();
    }
}

TEST_F(TransferPointTest, TheBinTakesAnyKindFromTheBottom) {
    const Ref<Node> bottom = Put(*hands, Towel);
    const Ref<Node> top = Put(*hands, Tshirt);
    StandAt(bin);
    Run(0.5);
    EXPECT_TRUE(IsPooled(bottom));
    // The towel left from below, so the shirt has moved down to the lowest level.
    EXPECT_EQ(top->Parent(), hands->SpawnPoints->Child(0));
    Run(0.5);
    EXPECT_TRUE(IsPooled(top));
    EXPECT_TRUE(hands->IsEmpty());
}

TEST_F(TransferPointTest, TheStackBobsOnlyWhileThePlayerWalks) {
    Put(*hands, Towel);
    const Node& level = hands->SpawnPoints->Child(1);
    // With the component disabled, the test alone decides whether the player counts as walking.
    PlayerMovement::instance->SetEnabled(false);
    PlayerMovement::instance->isWalking = true;
    Step(8);
    EXPECT_GT(level.LocalPosition().y, 0.55f);
    PlayerMovement::instance->isWalking = false;
    Step();
    // A single frame after the walk ends, the level is back at its resting height.
    EXPECT_FLOAT_EQ(level.LocalPosition().y, PlayerStorage::DEFAULT_POS_Y);
}

}  // namespace
}  // namespace mall
