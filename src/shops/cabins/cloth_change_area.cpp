/*
 * Gives the cabins their first customers, then teaches the player to carry the clothes away,
 * unless a stored flag says that the lesson is done. Start publishes the instance and launches
 * Open, which spawns the customers before it reads the flag. The lesson waits on `taskPt_`, which
 * OnTaskReady fills when a cabin's task becomes ready. From then on it follows the bundle,
 * watching the player's storage and `clothStorage`.
 */
#include "shops/cabins/cloth_change_area.h"

#include "core/pool.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/point_text.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/pointing_arrow.h"
#include "world/areas/station.h"
#include "world/storage/player_storage.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// With no map's prefix: once is enough.
constexpr const char* kTutorialKey = "clothTutorialDone";

bool HasClothes(Ref<Storage> storage) { return storage->HasType(PoolObjectType::tshirtParent); }

}  // namespace

void ClothChangeArea::OnValidate() {
    Area::OnValidate();
    Require(dropPt && clothStorage, "needs a place where clothes are handed in");
    // The index of a spawn point is also used as the index of a station, so a surplus point would
    // send its customer to a cabin that does not exist.
    Require(customerInstantSpawnPoints.size() <= stations.size(), "has more first customers than cabins");
}

void ClothChangeArea::Start() {
    D("Initializing");
    instance = this;
    Open();
}

Job ClothChangeArea::Open() {
    co_await StaticRoutines::wait_1;
    for (int index = 0; index < std::ssize(customerInstantSpawnPoints); ++index) {
        if (!SpawnCustomerForFirstTime(index)) break;
    }

    clothTutorialDone = Prefs::GetInt(kTutorialKey) == 1;
    D(Format("Tutorial done: {0}", clothTutorialDone));
    if (clothTutorialDone) co_return;
    D("Tutorial starting...");
    ClothChangeTut();
}

bool ClothChangeArea::SpawnCustomerForFirstTime(int index) {
    // Only index 0 looks at the saved value, because this method writes it too: by index 1 it is
    // already 1, and a check there would stop after a single customer. On a later run index 0
    // answers false, which ends the loop in Open with nobody spawned.
    if (index == 0 && SaveManager::LoadFirstTimeValue(node().name) == 1) {
        D("Customer already spawned before for index 0, skipping...");
        return false;
    }
    SaveManager::SaveFirstTimeValue(node().name, 1);
    SendCustomerToStation(SpawnStandingCustomer(customerInstantSpawnPoints[index]->Position()), index);
    D(Format("Customer spawned at index {0}", index));
    return true;
}

// ---- The lesson

Job ClothChangeArea::ClothChangeTut() {
    for (const Ref<Station> station : stations) {
        const Ref<Task> task = station->taskList.front();
        task->OnTaskReady.Add(this, [this, task] { OnTaskReady(task); });
    }
    co_await StaticRoutines::WaitWhileOptimized([this] { return !taskPt_; });

    Ref<Node> arrow = PointOut(taskPt_, "taskPt");
    // Clothes in either storage end this step, as a helper may hand them in before the player has
    // picked any up.
    co_await StaticRoutines::WaitUntilOptimized(
        [this] { return HasClothes(PlayerStorage::instance) || HasClothes(clothStorage); });
    Destroy(arrow);
    // With clothes already handed in there is nothing left to point at, so the second arrow is
    // skipped.
    if (HasClothes(clothStorage)) co_return FinishTutorial();

    arrow = PointOut(dropPt, "dropPt");
    co_await StaticRoutines::WaitWhileOptimized([] { return HasClothes(PlayerStorage::instance); });
    Destroy(arrow);
    FinishTutorial();
    D("Tutorial complete and saved");
}

void ClothChangeArea::OnTaskReady(Ref<Task> task) {
    D(Format("Task completed: {0}", task->node().name));
    // Each cabin's first task needs an entry in the map, since this lookup has no fallback.
    taskPt_ = taskTransformDict.at(task);
}

// The caller has to destroy the arrow when its step is over.
Ref<Node> ClothChangeArea::PointOut(Ref<Node> target, std::string_view name) const {
    Node& arrow = SpawnArrow(target->Position());
    D(Format("Tutorial step: Showing camera arrow on {0}", name));
    CameraManager::instance->SetShowTarget({.priority = Priority::VeryHigh, .target = target, .waitTime = 1});
    return arrow;
}

Node& ClothChangeArea::SpawnArrow(Vec3 position) const {
    Node& arrow = PointingArrow::SpawnClearOfHud(position);
    D(Format("Arrow spawned at {0}", PointText(arrow.Position())));
    return arrow;
}

void ClothChangeArea::FinishTutorial() {
    clothTutorialDone = true;
    Prefs::SetInt(kTutorialKey, 1);
    Prefs::Flush();
}

void ClothChangeArea::D(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[ClothChangeArea] {}", message);
}

}  // namespace mall
