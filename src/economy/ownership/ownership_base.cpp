/*
 * Takes an ownership from the start of the scene to its purchase. On creation it joins
 * OwnershipManager's registry; CheckAtStart then reads the save and either reapplies what was
 * bought, through UnlockOwnership(false), or begins to watch the requirements. CheckRequirements
 * hides or reveals the pad, and the manager completes a purchase by calling OwnershipPaid and then
 * UnlockOwnership(true). Owned links these paths: once it is set, pending checks and reveals give
 * up, and ownerships that require this one can pass their own check. Prices come from the remote
 * config first and the map's table second.
 */
#include "economy/ownership/ownership_base.h"

#include <algorithm>
#include <optional>

#include "core/save_manager.h"
#include "core/settings/sound_manager.h"
#include "core/static_routines.h"
#include "economy/levels/exp_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "economy/ownership/ownership_price_config.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "offers/daily_quests.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/popups/popup_manager.h"
#include "world/areas/area.h"

namespace mall {
namespace {

// Lower levels go first, so that a higher one has the last word on what is shown.
constexpr float kRestoreDelayPerLevel = 0.05f;
// With no extra delay, level 2 is first checked after 0.2 seconds and level 3 after 0.3.
constexpr float kCheckDelayPerLevel = 0.1f;
constexpr float kCheckInterval = 1;
constexpr float kRevealDelay = 1;
constexpr float kGrowSeconds = 0.25f;
constexpr float kPopupDelay = 5;
// Compared with the squared length of the scale, so anything shorter than 0.00001 counts as
// hidden.
constexpr float kHiddenScaleSquared = 1e-10f;

// WatchRequirements starts the repeat under this name and DisablePaymentPoint cancels it by the
// same name, so both must use this constant.
constexpr const char* kRequirementCheck = "CheckRequirements";

// The map index counts from 0 and the tables from 1: index 0 reads "Ownerships_Map1". The remote
// config takes the index unshifted.
std::string PriceTable() { return fmt::format("Ownerships_Map{}", SaveManager::GetCurrentMapIndex() + 1); }

// Empty when there is no config instance or it has no price for the entry, which lets the callers
// fall back on the table.
std::optional<int> RemotePrice(const std::string& entryId) {
    const Ref<OwnershipPriceConfig> prices = OwnershipPriceConfig::Instance;
    return prices ? prices->TryGetPrice(SaveManager::GetCurrentMapIndex(), entryId) : std::nullopt;
}

int TablePrice(const std::string& entryId) { return DatabaseController::GetInt(PriceTable(), entryId, "cost"); }

}  // namespace

std::string OwnershipBase::GetOwnershipID() const { return fmt::format("{}{}_{}", ownershipID, index, level); }

int OwnershipBase::StoredValue() const { return SaveManager::LoadOwnership(GetOwnershipID()); }

bool OwnershipBase::IsLowerLevelOf(const OwnershipBase& other) const {
    return ownershipID == other.ownershipID && index == other.index && level < other.level;
}

// The pad can be active while its parent is still scaled to zero, so both are tested. A missing
// pad counts as not active.
bool OwnershipBase::IsPaymentPointActive() const {
    const Vec3 scale = node().LocalScale();
    return paymentPoint && paymentPoint->node().IsActiveInHierarchy() && glm::dot(scale, scale) >= kHiddenScaleSquared;
}

void OwnershipBase::FindAttachedArea() {
    // Inactive areas are searched too, so one that has not been opened yet can still be attached.
    for (const Ref<Area> area : Scene::FindAll<Area>(Search::IncludeInactive)) {
        if (!AttachedArea && area->ownershipType == ownershipType) AttachedArea = area;
    }
}

// ---- Price

void OwnershipBase::LoadDatabaseProperties(const std::string&, const std::string& entryId) {
    // A price of 0 is never stored: the pad keeps the cost it had and the log names the entry.
    if (const int price = RemotePrice(entryId).value_or(TablePrice(entryId))) {
        SetCost(price);
    } else {
        Log::Error("Value cost can not be 0 for {} in {}", entryId, PriceTable());
    }
    // extraExp is added only to a table value that is not 0: 20 in the table with 5 extra gives
    // 25. For a missing or zero value the pad's own exp stays as it was, without the extra.
    if (const int exp = DatabaseController::GetInt(PriceTable(), entryId, "exp")) paymentPoint->exp = exp + extraExp;
}

float OwnershipBase::GetOwnershipCost() {
    // The flag is also set by LoadDatabaseProperties. If neither source has a price it stays
    // false, so the pad's present cost is returned and the next call looks again.
    if (costLoaded_) return paymentPoint->cost;
    if (const std::optional<int> remote = RemotePrice(GetOwnershipID())) {
        SetCost(*remote);
    } else if (const int price = TablePrice(GetOwnershipID())) {
        SetCost(price);
    }
    return paymentPoint->cost;
}

void OwnershipBase::SetCost(int price) {
    // The price is widened to 64 bits before it is multiplied, so that a large price does not
    // overflow an int on the way. A price of 150 at a multiplier of 2 becomes 300.
    paymentPoint->cost = static_cast<float>(std::int64_t{price} * ExpRewards::Instance->prestigeMultiplier);
    costLoaded_ = true;
}

// ---- Life

void OwnershipBase::OnValidate() {
    if (!paymentPoint) paymentPoint = node().GetInChildren<OwnershipPayment>(Search::IncludeInactive);
    if (!databaseEntryProvider) databaseEntryProvider = node().Get<DatabaseEntryProvider>();
    // The pad must lie inside the first child, because revealing and hiding switch Child(0) and
    // not the pad itself.
    Require(paymentPoint && paymentPoint->node().IsInside(node().Child(0)), "an ownership's first child is its pad");
    Require(databaseEntryProvider, "an ownership needs a DatabaseEntryProvider");
    // The node's name and the table key are rebuilt from the id, index and level on each
    // validation, so changes to them by hand do not last. "burger1_2" gives a node named
    // "ow_burger1_2".
    node().name = "ow_" + GetOwnershipID();
    databaseEntryProvider->entryId = GetOwnershipID();
}

void OwnershipBase::OnCreate() { OwnershipManager::instance->AddOwnership(this); }

void OwnershipBase::Start() { StartRoutine(CheckAtStart()); }

void OwnershipBase::OnDestroy() {
    // When the scene is torn down the manager may already be gone.
    if (OwnershipManager::instance) OwnershipManager::instance->RemoveOwnership(this);
}

Routine OwnershipBase::CheckAtStart() {
    // Set before any wait, so that other ownerships' requirement checks see it even while this
    // one's restore is still put off.
    Owned = OwnedProp();
    if (Owned) {
        co_await WaitSeconds(delay + static_cast<float>(level) * kRestoreDelayPerLevel);
        UnlockOwnership(false);
    } else {
        const auto paid = static_cast<float>(SaveManager::LoadOwnershipPayment(GetOwnershipID()));
        // An ownership that is not owned but whose saved payment already covers the cost has that
        // payment set back to 0; a smaller amount is left alone.
        if (paymentPoint->cost <= paid) SaveManager::SaveOwnershipPayment(GetOwnershipID(), 0);
        WatchRequirements();
    }

    co_await StaticRoutines::wait_1;
    // The triggers subscribe only after the restore branch has run. checkIsDone_ comes last, so
    // IsCheckDone also means that they are in place.
    if (!popupTriggerList.empty()) OnOwnershipBought.Add(this, &OwnershipBase::TriggerPopups);
    if (!tutorialTriggerList.empty()) OnOwnershipBought.Add(this, &OwnershipBase::TriggerTutorials);
    checkIsDone_ = true;
}

// ---- Revealing the pad

void OwnershipBase::WatchRequirements() {
    InvokeRepeating(kRequirementCheck, delay + static_cast<float>(level) * kCheckDelayPerLevel, kCheckInterval,
                    [this] { CheckRequirements(); });
    // Without a list there is nothing to subscribe for; later checks then come from the repeat or
    // from CheckAllOwnerships.
    if (ownershipRequirements.empty()) return;
    OwnershipManager::instance->OnUnlockOwnership.Add(this, &OwnershipBase::CheckRequirements);
}

void OwnershipBase::CheckRequirements() {
    // Without a name, CancelInvoke drops every pending call of this component, a scheduled reveal
    // included.
    if (HasProgressConnection() || Owned) return CancelInvoke();
    // Hiding the pad also ends the repeat, so after a failed check the next one comes from a
    // purchase, through OnUnlockOwnership or CheckAllOwnerships.
    if (!AreRequirementsMet()) return DisablePaymentPoint();
    Debug("CheckRequirements passed, enabling payment point");
    Invoke("EnablePaymentPoint", kRevealDelay, [this] { EnablePaymentPoint(); });
}

bool OwnershipBase::AreRequirementsMet() const {
    if (requiredTutorial != Tutorial::None) return SaveManager::LoadTutorial(requiredTutorial);
    return OwnershipManager::IsCheckRequirementListDone(ownershipRequirements);
}

void OwnershipBase::EnablePaymentPoint() {
    // The reveal was scheduled a second earlier and DisablePaymentPoint does not cancel it, so the
    // purchase may have come in between.
    if (Owned) return;
    // The exchange returns the old value, so only one call finds it false. That call hands the pad
    // to the camera and returns; later ones go straight to EnableChild.
    const bool isFirstReveal = !std::exchange(cameraShowed_, true);
    if (isFirstReveal && !dontShowWithCamera) {
        CameraManager::instance->SetShowTarget({.priority = Priority::Medium,
                                                .target = node().Child(0),
                                                .transitionTime = 0.5f,
                                                .waitTime = 1,
                                                .hasScaleAnimation = true});
        return;
    }
    EnableChild();
    Debug("EnablePaymentPoint called");
}

void OwnershipBase::EnableChild() {
    node().Child(0).SetActive(true);
    Tweens::Scale(node(), 1, kGrowSeconds);
}

void OwnershipBase::DisablePaymentPoint() {
    CancelInvoke(kRequirementCheck);
    // Bought by other means in mid-payment, the pad must not go on taking Money.
    if (paymentPoint->IsPaymentOnProgress()) paymentPoint->StopPaymentPause();
    // A grow tween still running would write its own scale over the zero set below.
    Tweens::Kill(node());
    node().Child(0).SetActive(false);
    node().SetLocalScale(0);
    Debug("DisablePaymentPoint called");
}

// ---- Buying

void OwnershipBase::OwnershipPaid(bool) { SpawnInstantCustomers(); }

Job OwnershipBase::SpawnInstantCustomers() {
    if (!AttachedArea || level != 1 || !spawnCustomer) co_return;
    // Each customer waits for the next frame first, so a group is spread over several frames. In a
    // plain purchase UnlockOwnership runs in the same call as OwnershipPaid, and so before the
    // first of them.
    for (int spawned = 0; spawned < spawnCustomerCount; ++spawned) {
        co_await NextFrame();
        AttachedArea->SpawnCustomer();
    }
}

void OwnershipBase::UnlockOwnership(bool isJustBought) {
    // A repeated purchase must not grant its rewards twice. A restore has to pass, since
    // CheckAtStart has already set Owned.
    if (isJustBought && Owned) return;
    TakeOwnership(isJustBought);
    if (!isJustBought) return;

    OnOwnershipBoughtCallback(exceptionSound);
    GrantExperience();
    CountForDailyQuests();
    // This also reaches ownerships with no requirement list, such as those waiting for a lesson,
    // which never subscribe to OnUnlockOwnership. Owned is already true here, so pads that depend
    // on this one can pass.
    OwnershipManager::instance->CheckAllOwnerships();
}

void OwnershipBase::TakeOwnership(bool isJustBought) {
    OwnershipManager& manager = *OwnershipManager::instance;
    Owned = true;
    DisablePaymentPoint();
    if (IsUpgrade()) {
        manager.OpenUpgradeOwnershipConnections(connections, isJustBought);
    } else {
        manager.OpenOwnershipConnections(connections, isJustBought);
    }
    // An owned thing has no more requirements to watch, and this comes before AnnouncePurchase
    // raises the event.
    manager.OnUnlockOwnership.Remove(this, &OwnershipBase::CheckRequirements);
}

void OwnershipBase::ApplyConnectionAt(int connectionIndex) {
    // Applied as in a restore: the object is switched at once, without an entrance. An index
    // outside the list makes at() throw.
    OwnershipManager::instance->OpenUpgradeOwnershipConnection(connections.at(connectionIndex), false);
}

void OwnershipBase::OnOwnershipBoughtCallback(SoundTypes sound) {
    SoundManager::instance->PlaySound(sound);
    OnOwnershipBought.Raise();
    OnOwnershipBoughtSceneEvent.Raise();
}

void OwnershipBase::GrantExperience() const { ProgressManager::instance->AddProgressWithEffect(paymentPoint->exp); }

void OwnershipBase::CountForDailyQuests() {
    if (DailyQuests::instance) DailyQuests::instance->OwnershipProgress(*this);
}

void OwnershipBase::TriggerPopups() {
    for (const PopupType popup : popupTriggerList) {
        PopupManager::instance->ShowPopupWithDelay(popup, Priority::Low, kPopupDelay);
    }
}

void OwnershipBase::TriggerTutorials() {
    for (const Tutorial step : tutorialTriggerList) {
        // One routine is started for each step, and none waits for the one before it.
        StartRoutine(TutorialManager::instance->TutorialRoutine(step, SaveMethod::AtTheBeginning));
    }
}

void OwnershipBase::Debug(std::string_view line) const {
    if (enableDebugLogs) Log::Info("[OwnershipBase] {}", line);
}

int OwnershipIndexData::GetIndex(const std::string& key) const {
    const auto entry = ownershipDictionary.find(key);
    return entry != ownershipDictionary.end() ? static_cast<int>(entry - ownershipDictionary.begin()) : -1;
}

OwnershipType OwnershipIndexData::GetOwnershipType(const std::string& key) const {
    return ownershipDictionary.GetOr(key, OwnershipType::Conveyor);
}

}  // namespace mall
