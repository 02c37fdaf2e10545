/*
 * Takes Money from a player who stands on the pad and hands a fully paid ownership to
 * OwnershipManager. Trigger contact leads to StartPayment, which runs the manager's tween; its
 * callbacks end in a grant or in a stop. StopPayment is where a tweened payment ends: it
 * unsubscribes, floors `spend` and saves it, so the pad picks up there next time. The rest dresses
 * the pad in the face for a first purchase or an upgrade, chosen afresh through the owning
 * OwnershipBase.
 */
#include "economy/ownership/ownership_payment.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/value_convertor.h"
#include "core/kinds/layers.h"
#include "core/localization.h"
#include "core/on_application_handler.h"
#include "core/save_manager.h"
#include "core/settings/sound_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/text/numbers.h"
#include "engine/widgets/image.h"
#include "player/player_movement.h"

namespace mall {
namespace {

// Compared with a squared distance, which spares the root: the reach is about 2.45 units.
constexpr float kReachSquared = 6;
// A pad that appears under the player gives them this long to step off.
constexpr float kGraceSeconds = 0.5f;
constexpr std::string_view kLevelVariable = "{level_no}";

}  // namespace

// Height counts too, as the gap is taken on all three axes.
bool HasPlayerLeft(const Component& pad) {
    const Vec3 gap = PlayerMovement::instance->Position() - pad.Position();
    return glm::dot(gap, gap) > kReachSquared;
}

// Looked up on first use and then kept, so it does not matter which callback asks first.
Ref<OwnershipBase> OwnershipPayment::GetBase() {
    if (!ownershipBase_) ownershipBase_ = node().GetInParent<OwnershipBase>();
    return ownershipBase_;
}

// A negative amount in the save counts as nothing paid.
int OwnershipPayment::StoredSpend() {
    return std::max(SaveManager::LoadOwnershipPayment(GetBase()->GetOwnershipID()), 0);
}

// The sum is done in double, because a float stops holding every whole number above 16,777,216.
// With a cost of 250 and 100 saved it gives 150; it is negative if the save holds more than the
// cost.
int OwnershipPayment::needMoneyProp() { return SaturateToInt(std::trunc(1.0 * cost) - StoredSpend()); }

void OwnershipPayment::OwnershipPaymentSpendUpdate() { SetSpend(static_cast<float>(StoredSpend())); }

// The label shows what is left, rounded up: with a cost of 100 and 40.5 paid it says 60, and the
// fill stands at 0.405. A cost of 0 leaves the fill empty, which avoids a division by zero.
void OwnershipPayment::SetSpend(float paid) {
    spend = paid;
    const Look& look = CurrentLook();
    look.price->text = ValueConvertor::FormatNumber(std::max(CeilToInt(cost - spend), 0));
    if (look.fill) look.fill->fillAmount = cost > 0 ? std::min(spend / cost, 1.0f) : 0;
}

void OwnershipPayment::StoreSpend() {
    SaveManager::SaveOwnershipPayment(GetBase()->GetOwnershipID(), SaturateToInt(spend));
}

// ---- Life

void OwnershipPayment::OnValidate() {
    Require(defaultLook.parent && defaultLook.price && upgradeLook.parent && upgradeLook.price && upgradeLevelTM,
            "a pad needs both of its looks");
}

// ShowLevel puts the number into the text itself, so a new language needs the caption built again.
void OwnershipPayment::OnCreate() { LocalizationManager::OnLanguageChange().Add(this, &OwnershipPayment::ShowLevel); }

void OwnershipPayment::OnEnable() {
    // A level gate, or a camera show that comes late, may switch on the pad of something that is bought already.
    if (GetBase()->Owned) return node().SetActive(false);
    justEnabled_ = true;
    // If the pad has been hidden by then, the flag stays set; OnEnable starts a new grace when it
    // shows again.
    Invoke("EndGrace", kGraceSeconds, [this] { justEnabled_ = !node().IsActiveInHierarchy(); });
}

void OwnershipPayment::Start() {
    SetPaymentPointType();
    OwnershipPaymentSpendUpdate();
}

void OwnershipPayment::Update() {
    // A second way out beside OnTriggerExit, by distance. StopPayment clears the flag, so this
    // stops each payment once.
    if (!paymentOnProgress_ || !HasPlayerLeft(*this)) return;
    Log::Info("++burdan durduruyor");
    StopPayment(true);
}

void OwnershipPayment::OnTriggerStay(Collider& other) {
    // Contact is reported again and again, so a payment resumes by itself once the player stands
    // still. Without the check for a running payment, each report would kill the tween and start
    // another.
    if (other.node().layer != kPlayerLayer || paymentOnProgress_ || justEnabled_) return;
    if (PlayerMovement::instance->isWalking) return;
    if (CurrencyManager::instance->HasAnyCurrency(CurrencyType::Money)) StartPayment();
}

void OwnershipPayment::OnTriggerExit(Collider& other) {
    if (other.node().layer == kPlayerLayer) StopPayment(true);
}

// ---- Paying

void OwnershipPayment::StartPayment() {
    if (OwnershipManager::instance->fastPaymentEnabled) return FastPayment();
    if (PlayerMovement::instance->wasMoveBlocked) return;

    // StopPayment only pauses the tween, so an old one may still be here. Killing it runs
    // OnPaymentKilled, which stops the sound and unsubscribes; it must therefore come before the
    // lines below, or it would undo them.
    KillPaymentTween();
    SoundManager::instance->PlaySound(SoundTypes::Spend_Long);
    constexpr auto stop = &OwnershipPayment::StopPaymentPause;
    PlayerMovement::instance->MoveBlockedEvent.Add(this, stop);
    OnApplicationHandler::Instance()->AddEvents(this, stop, stop);

    // The save may hold more than the present cost: 500 paid against a cost of 300 starts at 300.
    // The cost must not be negative, as clamp needs its bounds in order.
    SetSpend(std::clamp(spend, 0.0f, cost));
    paymentOnProgress_ = true;
    cachedPaymentTween_ = OwnershipManager::instance->PaymentTween(this)
                              .OnComplete(this, [this] { CompletePayment(); })
                              .OnKill(this, [this] { OnPaymentKilled(); });
}

// Pass true when the player leaves or the pad is sold; false leaves a gem offer open, as when a
// payment is merely interrupted.
void OwnershipPayment::StopPayment(bool closeGemOption) {
    cachedPaymentTween_.Pause();
    SoundManager::instance->StopSound(SoundTypes::Spend_Long);
    constexpr auto stop = &OwnershipPayment::StopPaymentPause;
    PlayerMovement::instance->MoveBlockedEvent.Remove(this, stop);
    OnApplicationHandler::Instance()->RemoveEvents(this, stop, stop);

    paymentOnProgress_ = false;
    // The tween can stop between two units. The save holds an int, so `spend` is floored to agree
    // with it: 37.6 becomes 37.
    SetSpend(std::floor(spend));
    StoreSpend();
    if (closeGemOption) OwnershipManager::instance->CloseGemOption();
}

void OwnershipPayment::CompletePayment() {
    // Sets the exact price, so that the floor in StopPayment cannot leave the pad one unit short
    // after a rounding error in the tween.
    spend = cost;
    Sell();
}

void OwnershipPayment::Sell() {
    StopPayment(true);
    OwnershipManager::instance->SetOwnershipUnlocked(GetBase());
    node().SetActive(false);
}

// The Money may have run out on the very last unit.
void OwnershipPayment::OnPaymentKilled() {
    if (IsBuyed()) {
        spend = cost;
        OwnershipManager::instance->SetOwnershipUnlocked(GetBase());
    }
    StopPayment(false);
}

// The field is emptied before the kill, so the StopPayment that OnKill sets off pauses an empty
// handle and not the tween being killed.
void OwnershipPayment::KillPaymentTween() { std::exchange(cachedPaymentTween_, {}).Kill(); }

void OwnershipPayment::FastPayment() {
    CurrencyManager& wallet = *CurrencyManager::instance;
    const float due = cost - spend;
    // min returns one of its two arguments unchanged, so the equality test below is exact. With a
    // cost of 300, 100 paid and 150 in the wallet, 200 is due and 150 is taken; the pad then keeps
    // 250.
    const float taken = std::min(due, wallet.GetSpendableValue(CurrencyType::Money));
    if (taken == due) {
        Sell();
    } else {
        SetSpend(spend + taken);
        StoreSpend();
    }
    wallet.ChangeCurrencyValue(CurrencyType::Money, -taken);
}

// ---- Look

OwnershipPayment::Look& OwnershipPayment::CurrentLook() { return GetBase()->IsUpgrade() ? upgradeLook : defaultLook; }

void OwnershipPayment::SetPaymentPointType() {
    const bool isUpgrade = GetBase()->IsUpgrade();
    defaultLook.parent->SetActive(!isUpgrade);
    upgradeLook.parent->SetActive(isUpgrade);
    ShowLevel();
    SetIconForPP(GetBase()->ownershipType, isUpgrade);
}

void OwnershipPayment::SetIconForPP(OwnershipType type, bool isUpgrade) {
    const ApplyDataParameterHolder& parts = CurrentLook().parts;
    if (const auto* look = PaymentPointDataGatherer::Instance->GetPaymentPointData(type)) {
        look->ApplyData(parts, isUpgrade);
    }
    // Has to follow ApplyData, which would otherwise write the type's icon over the override.
    for (const Ref<Image> icon : {parts.iconSpriteRenderer, parts.rootIconSpriteRenderer}) {
        if (icon && iconOverride) icon->sprite = iconOverride;
    }
    if (parts.labelLocalizer && !labelOverride.empty()) parts.labelLocalizer->SetKey(labelOverride);
}

void OwnershipPayment::ShowLevel() {
    std::string caption = LocalizationManager::GetLocalizedString(levelLocalizedString);
    // A text "Level {level_no}" at level 3 becomes "Level 3". Just the first occurrence is
    // replaced, and a text without the variable is shown as it is.
    if (const auto place = caption.find(kLevelVariable); place != std::string::npos) {
        caption.replace(place, kLevelVariable.size(), std::to_string(GetBase()->level));
    }
    upgradeLevelTM->text = caption;
}

}  // namespace mall
