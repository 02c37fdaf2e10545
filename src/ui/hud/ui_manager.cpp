/*
 * Pays out rewards with a burst of icons and runs the dimmer behind panels. The GiveFly methods
 * describe their currency in a Burst and pass it through Give and Fly to the mover. A prepaid
 * reward is credited before its burst, which is then only for show; any other is credited when the
 * burst lands. That difference decides which failures Fly may swallow. The dimmer's two fades
 * share one animator and a delayed call that switches it off.
 */
#include "ui/hud/ui_manager.h"

#include "core/settings/sound_manager.h"
#include "core/static_routines.h"
#include "economy/levels/exp_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"
#include "engine/widgets/text.h"
#include "offers/in_app_purchase_panel.h"
#include "ui/hud/ui_element_mover.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

// The game fades out behind the dimmer, and in again as that clears.
constexpr AnimatorId kFadeOut = "FadeOut";
constexpr AnimatorId kFadeIn = "FadeIn";
// Names the delayed call, so that ChangeBackgroundToDark can cancel it.
constexpr const char* kCloseFade = "CloseFade";
constexpr float kCloseFadeSeconds = 0.5f;

}  // namespace

void UIHeader::Start() {
    if (mapText) ShowMapName();
}

Job UIHeader::ShowMapName() {
    co_await StaticRoutines::WaitUntilOptimized([] { return ExpManager::instance; });
    co_await NextFrame();
    mapText->text = ExpManager::instance->GetCurrentMapName();
}

struct UIManager::Burst {
    CurrencyType currency;
    PoolObjectType icon;
    // A pointer to a member, so a burst can name its counter before anyone knows whether there is
    // a header; Give looks it up.
    Ref<RectTransform> mall::UIHeader::* counter;
};

void UIManager::OnValidate() {
    Require(uiElementMover, "the HUD needs its uiElementMover");
    Require(backgroundAnimator, "the HUD needs its dimmer");
}

void UIManager::OnCreate() {
    instance = this;
    uiHeader = uiHeaderInstance;
}

Ref<Node> UIManager::GetHeader() const { return uiHeaderInstance ? &uiHeaderInstance->node() : nullptr; }

// ---- Rewards

void UIManager::GiveFlyMoney(int value, Ref<RectTransform> sourceRect, bool prepaid) {
    Give({CurrencyType::Money, PoolObjectType::MoneyUI, &UIHeader::moneyTargetPosition}, value, sourceRect, prepaid);
}

void UIManager::GiveFlyGem(int value, Ref<RectTransform> sourceRect, bool prepaid) {
    Give({CurrencyType::Gem, PoolObjectType::GemUI, &UIHeader::gemTargetPosition}, value, sourceRect, prepaid);
}

void UIManager::GiveFlyToken(int value, Ref<RectTransform> sourceRect, bool prepaid) {
    Give({CurrencyType::Token, PoolObjectType::TokenUI, &UIHeader::tokenDestination}, value, sourceRect, prepaid);
}

void UIManager::GivePrepaid(CurrencyType currencyType, int value, Ref<RectTransform> sourceRect) {
    // Without a HUD the reward is credited with no burst. With one, Give does the crediting, so
    // doing it here as well would pay twice.
    if (!instance) return CreditNow(currencyType, value);
    if (currencyType == CurrencyType::Money) instance->GiveFlyMoney(value, sourceRect, true);
    if (currencyType == CurrencyType::Gem) instance->GiveFlyGem(value, sourceRect, true);
    if (currencyType == CurrencyType::Token) instance->GiveFlyToken(value, sourceRect, true);
}

void UIManager::ProgressAdding(int value) {
    if (SoundManager::instance) SoundManager::instance->PlaySound(SoundTypes::Star_Appear);
    // The empty source makes the icons start from the mover's own rectangle. The progress itself
    // is added when they land.
    Fly({}, uiHeader->starTargetPosition, value, PoolObjectType::StarUI, false);
}

void UIManager::CreditNow(CurrencyType currencyType, int value) {
    if (value <= 0 || !CurrencyManager::instance) return;
    CurrencyManager::instance->ChangeCurrencyValue(currencyType, value);
    Prefs::Flush();
}

void UIManager::Give(const Burst& burst, int value, Ref<RectTransform> sourceRect, bool prepaid) {
    // Credited and flushed before anything is drawn, so that trouble with the burst cannot cost
    // the player the reward.
    if (prepaid) CreditNow(burst.currency, value);
    Fly(sourceRect, uiHeader ? *uiHeader.*burst.counter : nullptr, value, burst.icon, prepaid);
}

void UIManager::Fly(Ref<RectTransform> sourceRect, Ref<RectTransform> target, int value, PoolObjectType poolObjectType,
                    bool visualOnly) {
    // A paid reward with no counter to fly to has nothing left to do.
    if (visualOnly && (value <= 0 || !target)) return;
    try {
        const Ref<RectTransform> source = sourceRect ? sourceRect : uiElementMover->rectTransform;
        uiElementMover->MoveEffect(source, target, value, poolObjectType, visualOnly);
    } catch (const std::exception& error) {
        if (!visualOnly) throw;  // here the player would lose the reward, not just the sight of it
        Log::Warning("[UIManager] fly animation skipped ({} {}): {}", EnumName(poolObjectType), value, error.what());
    }
}

void UIManager::OpenCashOffers() {
    if (!inAppPurchasePanel) return;
    inAppPurchasePanel->SetScrollToCashOffers(true);
    PopupManager::instance->ShowPopup(PopupType::InAppPurchase, Priority::Urgent);
}

// ---- The dimmer

void UIManager::ChangeBackgroundToDark() {
    // If the dimmer clears at 0 s and darkens again at 0.3 s, the close set for 0.5 s would
    // otherwise switch it off while it should be dark.
    CancelInvoke(kCloseFade);
    backgroundAnimator->node().SetActive(true);
    // Drops a fade in that has not been taken up yet, so that it cannot follow the fade out.
    backgroundAnimator->ResetTrigger(kFadeIn);
    backgroundAnimator->SetTrigger(kFadeOut);
}

void UIManager::ChangeBackgroundToLight() {
    backgroundAnimator->ResetTrigger(kFadeOut);
    backgroundAnimator->SetTrigger(kFadeIn);
    // The dimmer stays active for this half second so that its fade can be seen.
    Invoke(kCloseFade, kCloseFadeSeconds, [this] { CloseFade(); });
}

void UIManager::CloseFade() { backgroundAnimator->node().SetActive(false); }

void UIManager::PutBackgroundBehind(const Node& panel) {
    Node& dimmer = backgroundAnimator->node();
    if (dimmer.Parent() != panel.Parent()) return;
    // Going to the front of the list first makes the panel's index count the dimmer before it.
    // From A, panel, B, dimmer this gives dimmer, A, panel, B; the panel is at 2, so the dimmer
    // goes to 1, right behind it. Without this step the panel would be at 1 and the dimmer would
    // land at 0, behind A as well.
    dimmer.SetSiblingIndex(0);
    dimmer.SetSiblingIndex(panel.SiblingIndex() - 1);
}

}  // namespace mall
