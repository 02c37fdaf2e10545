/*
 * Builds the money, the levels and the ways on of a map out of nodes and components. AddEconomy
 * comes first: it gives the pool its bills, puts the managers on one node and returns the two that
 * are needed afterwards. Whatever should wait for the last milestone goes through OpenAtMaxLevel,
 * which hides it and hands it to the level progress; the exit door and the prestige both do.
 * Piles, gates and lock signs are wired to their own components and take nothing from the Economy.
 */
#include "content/prefabs/economy.h"

#include "content/models/money.h"
#include "content/panels/kit/signs.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "economy/levels/exp_manager.h"
#include "economy/levels/level_gates.h"
#include "economy/levels/progress_manager.h"
#include "economy/maps/next_stage_changer.h"
#include "economy/maps/playerstats.h"
#include "economy/maps/prestige_data.h"
#include "economy/maps/prestige_earner.h"
#include "economy/maps/stage_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "economy/money/money_storage.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/text/enum_names.h"
#include "world/storage/storage.h"

namespace mall::prefabs {

using namespace panels;

namespace {

constexpr int kPileColumns = 2;
constexpr int kPileRows = 3;
constexpr int kPileLayers = 10;
constexpr int kBillsPerLayer = kPileColumns * kPileRows;
constexpr float kMatHeight = 0.04f;

// Where bills fly into the player.
constexpr Vec3 kPocket{0, 0.8f, 0};

void Bill(Node& bill) { bill.Add<MeshRenderer>(Model(models::Bundle)); }

// Layer by layer, from the back.
Vec3 CellPosition(int index) {
    // Columns run fastest, then rows, then layers. Cell 7 gets column 7 % 2 = 1, layer 7 / 6 = 1
    // and row 2 - 7 / 2 % 3 = 2: the second column of the back row, one layer up. Taking off the
    // middle centres the pile on its node, while the height starts at the mat.
    const Vec3 place{index % kPileColumns, index / kBillsPerLayer, kPileRows - 1 - index / kPileColumns % kPileRows};
    const Vec3 middle{(kPileColumns - 1) / 2.0f, 0, (kPileRows - 1) / 2.0f};
    return (place - middle) * models::kBundleRoom + kUp * kMatHeight;
}

Storage& AddPile(Node& parent, std::string name, Vec3 at, int capacity) {
    Node& pile = parent.AddChild(std::move(name), at);
    Node& cells = pile.AddChild("Cells");
    for (int index = 0; index < capacity; ++index) cells.AddChild("Cell", CellPosition(index));

    auto& storage = pile.Add<Storage>();
    storage.is_Grid = storage.moneyStorageAdded = true;
    storage.SpawnPoints = cells;
    // There is one cell for each object, so a full pile leaves nothing without a place.
    storage.maxCapacity = capacity;
    return storage;
}

// A star with a level's number on it.
Text& AddLevelStar(Node& parent, const Placement& at, float fontSize) {
    return AddLabel(AddIcon(parent, "Star", icons::kStar, at).node(), "Level", "", Placement::Fill({0, 0, 0, 6}),
                    {fontSize});
}

struct LockNotice {
    Node& root;
    Text& level;
    Text& message;
};
LockNotice AddLockNotice(Node& parent, std::string name, Vec3 at) {
    const Sign sign = AddSign(parent, std::move(name), at, {330, 64});
    sign.canvas.onTop = true;
    AddPlate(sign.face, "Plate", colors::kGlass, kFullyRound, Placement::Fill({14, 8, 0, 8}));
    return {sign.root, AddLevelStar(sign.face, Placement::At(anchor::kLeft, {}, {64, 64}), 24),
            AddLabel(sign.face, "Message", "", Placement::Fill({68, 10, 16, 10}), {20})};
}

// A padlock with the level beside it.
Text& AddPadlock(Node& parent, Vec3 at) {
    const Sign sign = AddSign(parent, "Padlock", at, {116, 64});
    AddIcon(sign.face, "Lock", icons::kLock, Placement::At(anchor::kLeft, {}, {56, 56}));
    return AddLevelStar(sign.face, Placement::At(anchor::kRight, {}, {64, 64}), 24);
}

ProgressLockInfo& AddLockInfo(Node& parent) {
    const LockNotice notice = AddLockNotice(parent, "LockInfo", {});
    // Scaled to nothing but left active, unlike the notice of AddLockSign, which is switched off.
    auto& info = notice.root.SetLocalScale(0).Add<ProgressLockInfo>();
    info.starTM = notice.level;
    info.neededLevelTM = notice.message;
    return info;
}

// Has the camera present the door as it appears.
class DoorReveal final : public Component {
public:
    void Start() override { StartRoutine(Present()); }

private:
    Routine Present() {
        // Holds the check back until there is a Playerstats, whichever of the two nodes starts
        // first.
        co_await StaticRoutines::WaitUntilOptimized(Playerstats::Instance);
        node().Get<NextStageChanger>()->StageChangeArrowCheck();
    }
};

}  // namespace

CurrencyManager& AddCurrencies(Node& root) {
    auto& manager = root.AddChild("CurrencyManager").Add<CurrencyManager>();
    manager.currencyList = {{CurrencyType::Money, icons::kMoney, "Money"},
                            {CurrencyType::Gem, icons::kGem, "Gem"},
                            {CurrencyType::Token, icons::kCoin, "Token"}};
    return manager;
}

// Hides the object at once and leaves it to the Level progress to show it, so `progress` must be
// set by then.
void Economy::OpenAtMaxLevel(Node& object) const {
    object.SetActive(false);
    progress->GetProgressDataWithType(ProgressType::Level).maxLevelOpens.push_back(object);
}

Economy AddEconomy(Node& root, const EconomyOptions& options) {
    // Inactive nodes are searched too, so a Pool that is switched off at this moment still gets
    // its template.
    Scene::Find<Pool>(Search::IncludeInactive)->AddTemplate(PoolObjectType::Money, Bill);

    Node& node = root.AddChild("Economy");
    node.Add<Playerstats>();
    node.Add<StageManager>();
    // The ProgressManager below gets the same levels; the two must agree on them.
    node.Add<ExpManager>().expDatas = {options.levels};
    auto& rewards = node.Add<ExpRewards>();
    rewards.prestigeMultipliers = options.prestigeMultipliers;
    rewards.prestigeMultiplierIncreasePerStage = options.prestigeMultiplierStep;
    node.Add<PrestigeEarner>();
    node.Add<PrestigeDataCheck>();
    node.Add<MoneyStorageManager>();

    const Economy economy{node.Add<MoneyManager>(), node.Add<ProgressManager>()};
    if (options.player) economy.money->playerTransform = options.player->AddChild("Pocket", kPocket);
    economy.progress->expData = options.levels;
    economy.progress->progressLockInfo = AddLockInfo(node);
    // Sits on a child of its own, because hiding the main node would switch off the managers with
    // it.
    economy.OpenAtMaxLevel(node.AddChild("Prestige").Add<PrestigeActivator>().node());
    return economy;
}

Storage& AddMoneyPile(Node& parent, Vec3 at, std::string name) {
    Storage& storage = AddPile(parent, std::move(name), at, kBillsPerLayer * kPileLayers);
    storage.moneyStorage = storage.node().Add<MoneyStorage>();
    const Vec2 size{models::kBundleRoom.x * kPileColumns, models::kBundleRoom.z * kPileRows};
    AddModel(storage.node(), "Mat", {}, Model(models::MoneyMat, size)).castsShadow = false;
    return storage;
}

Storage& AddStarterPile(Node& parent, Vec3 at, int bills) {
    Storage& storage = AddPile(parent, "StarterMoney", at, bills);
    // Every cell is filled, so the pile starts at its full capacity. Bills are listed in the order
    // of the cells, bottom layer first: 8 bills make one whole layer and two more on top.
    for (const Ref<Node> cell : storage.SpawnPoints->Children()) {
        Node& bill = cell->AddChild(EnumName(PoolObjectType::Money), Bill);
        bill.layer = kGroundFloorLayer;
        storage.storedObjects.push_back(bill);
    }
    storage.node().Add<InitialMoney>();
    return storage;
}

ProgressConnection& AddLevelGate(Node& parent, std::string name, const LevelGatePlan& plan) {
    Node& node = parent.AddChild(std::move(name), plan.at);
    node.AddChild("Focus", Vec3{0, 3.2f, 0.4f});
    // Three metres deep against the barrier's 0.3, so a player meets the trigger 1.35 m before
    // being stopped.
    node.Add<BoxCollider>(Vec3{plan.width, 2, 3}, kUp).isTrigger = true;

    Node& barrier = AddModel(node, "Barrier", {}, Model(models::Barrier, plan.width)).node();
    // Solid for bodies but ignored by navigation, so a shut gate does not cut the walkable floor
    // in two.
    barrier.Add<BoxCollider>(Vec3{plan.width, 2, 0.3f}, kUp).navigation = NavRole::Ignored;

    auto& gate = node.Add<ProgressConnection>();
    gate.targetProgressLevel = plan.level;
    gate.openObjects = plan.opens;
    // The padlock is a child of the barrier, so it goes away with it.
    gate.closeObjects = {barrier};
    gate.levelText = AddPadlock(barrier, {0, 1.5f, -0.2f});
    gate.cameraMovement = true;
    return gate;
}

LockedArea& AddLockSign(Node& parent, std::string name, Vec3 at, int shownLevel) {
    Node& node = parent.AddChild(std::move(name), at);
    node.Add<BoxCollider>(Vec3{2.6f, 2, 2.6f}, kUp).isTrigger = true;
    const LockNotice notice = AddLockNotice(node, "Notice", {0, 3, 0});
    notice.root.SetActive(false);

    auto& sign = node.Add<LockedArea>();
    sign.promotionLevelUnlockInFirstRun = shownLevel;
    sign.levelTxt = AddPadlock(node, kUp);
    sign.lockedStarLvlTxt = notice.level;
    sign.lockedInfoTxt = notice.message;
    sign.lockedPopUp = notice.root;
    return sign;
}

NextStageChanger& AddExitDoor(Node& parent, Vec3 at, const Economy& economy) {
    // The pad reaches in under the arch, which stands back a little, clear of the arrow that floats over the door.
    // What takes the player out is the pad as drawn, so that standing anywhere on it leaves.
    constexpr Rect kPad = kExitPad;
    constexpr float kTakenUpTo = 2;  // metres over the pad
    constexpr Vec3 kArch{0, 0, 1.2f};

    Node& node = parent.AddChild("ExitDoor", at);
    // The Rect's y is the door's Z. From -1 to 1.8 the middle is 0.4 and the depth 2.8; the
    // trigger box shares that centre, raised by 1 m, half its height, to stand on the floor.
    const Vec3 padMiddle{kPad.Center().x, 0, kPad.Center().y};
    AddModel(node, "Pad", padMiddle, Model(models::ExitPad, kPad.Size()));
    node.Add<BoxCollider>(Vec3{kPad.Size().x, kTakenUpTo, kPad.Size().y}, padMiddle + kUp * (kTakenUpTo / 2))
        .isTrigger = true;
    Node& arch = AddModel(node, "Arch", kArch, Model(models::ExitArch)).node();
    AddWorldLabel(arch, "Title", {0, 4.4f, 0.4f}, "ISLANDS", 32);
    AddIcon(AddSign(arch, "View", {0, 1.5f, 0.22f}, {90, 90}, Facing::Back).face, "Island", icons::kIsland,
            Placement::Fill());

    auto& door = node.Add<NextStageChanger>();
    // Turns the component's own default round, so a change to that default moves the offset here
    // too.
    door.playerPosOffset = -door.playerPosOffset;
    node.Add<DoorReveal>();
    // Hides the door whole, trigger included, so nobody can leave by it before the milestone. This
    // is also what makes DoorReveal wait for the door to appear.
    economy.OpenAtMaxLevel(node);
    return door;
}

}  // namespace mall::prefabs
