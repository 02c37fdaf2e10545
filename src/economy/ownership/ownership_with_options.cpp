/*
 * Splits a purchase into paying and choosing. OwnershipPaid marks it as awaiting its unlock and
 * puts the pad away; the camera then holds on the station while PreviewOption shows looks and
 * SelectOption fixes one. UnlockOwnership(true) ends it and hands out the rewards, while
 * UnlockOwnership(false) restores a saved choice. `currentOptionNo_` counts from 1 with 0 for
 * none, whereas the methods take an index from 0.
 */
#include "economy/ownership/ownership_with_options.h"

#include <algorithm>

#include "core/on_application_handler.h"
#include "core/save_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/tween/tweens.h"
#include "ui/camera/camera_manager.h"
#include "world/areas/area.h"

namespace mall {
namespace {

constexpr float kPreviewGrowSeconds = 0.35f;

}  // namespace

void OwnershipWithOptions::OnValidate() {
    OwnershipBase::OnValidate();
    // The fallback is filled in first, so the check below fails only if there is no area either.
    if (!optionFocusTransform && AttachedArea) optionFocusTransform = AttachedArea->node();
    Require(optionFocusTransform || !HasChoice(),
            "a choice needs an area, or something else for the camera to hold on");
    for (const ShopOption& option : options) Require(option.connectedObject, "every option needs its look");
}

void OwnershipWithOptions::OnCreate() {
    OwnershipBase::OnCreate();
    // Registered for the pause as well as the quit, since a paused app may be ended without
    // another call.
    OnApplicationHandler::Instance()->AddEvents(this, &OwnershipWithOptions::OnQuit, &OwnershipWithOptions::OnQuit);
    if (AttachedArea) OnOptionChosen.Add(AttachedArea, &Area::OnOwnershipOptionChosen);
}

void OwnershipWithOptions::Start() {
    // A save may name an option that is no longer there: 4 with three options becomes 3. It is set
    // before the base Start, so that a restore begun there finds the number.
    currentOptionNo_ = std::clamp(StoredValue(), 0, OptionCount());
    OwnershipBase::Start();
}

// ---- Buying

void OwnershipWithOptions::OnOptionsPanelOpened() {
    DisablePaymentPoint();
    if (!HasChoice()) return;
    // Has to be set before the camera gets its target, whose condition reads it; left false from
    // an earlier ReleaseCamera, it would end the hold at once.
    waitForOptionClick_ = true;
    CameraManager::instance->SetShowTarget({
        .priority = CameraManager::kBeforeAll,
        .target = optionFocusTransform,
        .transitionTime = 1,
        .gap = rotateCamera ? rotateCamOffset : Vec3(0),
        .waitUntilCondition = [self = Ref(this)] { return !self || !self->waitForOptionClick_; },
        .defaultCamGapOffset = offsetForNewUpgradePanel,
        .rotatedCamera = rotateCamera,
    });
}

void OwnershipWithOptions::OwnershipPaid(bool isUpgrade) {
    OwnershipBase::OwnershipPaid(isUpgrade);
    lastPaidOwnership = this;
    // Stays set until UnlockOwnership(true). Meanwhile IsChoosing reports it, and OnQuit relies on
    // it to save the purchase.
    awaitsUnlock_ = true;
    ProgressManager::AddUncollectedStars(paymentPoint->exp);
    DisablePaymentPoint();
    if (AttachedArea) AttachedArea->BeforeOptionChosen(isUpgrade);
    OnOwnershipPaid.Raise();
}

// On a purchase the look is not opened here: SelectOption must have run before, as OnOptionChosen
// passes on the number it set.
void OwnershipWithOptions::UnlockOwnership(bool isJustBought) {
    TakeOwnership(isJustBought);
    // With nothing chosen the index is -1, which SelectOption ignores.
    if (!isJustBought) SelectOption(currentOptionNo_ - 1, false);
    HideLowerLevelLooks();
    if (!isJustBought) return;

    // A late upgrade comes this way too, with nothing paid on the pad; it earns none of the purchase's rewards again.
    const bool wasPaidFor = std::exchange(awaitsUnlock_, false);
    OnOwnershipBoughtCallback(SoundTypes::Level_Up);
    // A paid upgrade counts for the daily quests but brings no experience.
    if (wasPaidFor && !IsUpgrade()) GrantExperience();
    if (wasPaidFor) CountForDailyQuests();
    OwnershipManager::instance->CheckAllOwnerships();
    OnOptionChosen.Raise(level, currentOptionNo_);
}

// Whoever leaves before choosing has still paid, and gets the first option.
void OwnershipWithOptions::OnQuit() {
    // Without the check on OwnedProp, a choice saved already could be overwritten with option 1.
    if (awaitsUnlock_ && !OwnedProp()) SaveManager::SaveOwnership(GetOwnershipID(), 1);
}

// ---- Looks

void OwnershipWithOptions::SelectOption(int selectedOptionIndex, bool isJustBought) {
    if (!HasOption(selectedOptionIndex)) return;
    currentOptionNo_ = selectedOptionIndex + 1;
    OwnershipManager::instance->OpenUpgradeOwnershipConnection(options[selectedOptionIndex], isJustBought);
    HideLooks(options[selectedOptionIndex].connectedObject);
}

// Leaves `currentOptionNo_` alone, so trying looks commits to nothing.
void OwnershipWithOptions::PreviewOption(int selectedOptionIndex) {
    if (!HasOption(selectedOptionIndex)) return;
    HideLowerLevelLooks();
    for (const Ref<Node> object : previewDisables) object->SetActive(false);
    // The tween below ends at the height the look has when it starts. A look previewed again
    // halfway through its growth would take that half height as its full one, so running tweens
    // are finished first.
    for (const ShopOption& option : options) Tweens::Complete(option.connectedObject);

    const Ref<Node> look = options[selectedOptionIndex].connectedObject;
    HideLooks(look);
    look->SetActive(true);
    // From turns the tween round: it starts at 0 and grows to the present height.
    Tweens::Scale(look, Axis::Y, 0, kPreviewGrowSeconds).From().SetEase(Ease::OutBack);
}

void OwnershipWithOptions::HideLooks(Ref<Node> except) {
    for (const ShopOption& option : options) {
        if (option.connectedObject != except) option.connectedObject->SetActive(false);
    }
}

void OwnershipWithOptions::HideLowerLevelLooks() {
    for (const Ref<OwnershipBase> lower : OwnershipManager::instance->GetLowerLevelOwnerships(*this)) {
        // Lower levels without options keep their objects as they are.
        if (const auto withOptions = lower.As<OwnershipWithOptions>()) withOptions->HideLooks();
    }
}

void OwnershipWithOptions::SetNormalOptionsMoneyAs2x() {
    for (ShopOption& option : options) {
        // Sets the value instead of doubling it, so a second call changes nothing.
        if (!option.IsSpecial) option.MoneyMultiplier = 2;
    }
}

}  // namespace mall
