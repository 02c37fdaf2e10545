/*
 * Flies pooled sprites from a world point to a counter on a canvas and runs the caller's callback
 * after the landing. Launch starts one routine per sprite and ties the callback to the last of
 * them. Each currency's Flights records what is still under way, and OnDisable uses it to settle
 * the flights it cuts short. MapUIManager also writes the wallet's amounts into its texts.
 */
#include "ui/hud/reward_flyer.h"

#include <algorithm>
#include <utility>

#include "core/helpers/value_convertor.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "engine/graphics/camera.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/text.h"

namespace mall {
namespace {

constexpr int kMostSprites = 5;
constexpr float kHopReach = 100;
constexpr float kShortestLeg = 0.5f, kLongestLeg = 1;  // seconds, of the hop and again of the flight

}  // namespace

void UIManagerBase::OnValidate() { Require(MainCanvas && mainCanvasRect, "a flyer needs the canvas it flies on"); }

void UIManagerBase::EarnMoney(int value, Vec3 pos, Callback completeCallback, Ref<Node> destination) {
    Launch(money_, value, pos, std::move(completeCallback), destination ? destination : MoneyHolder);
}

void UIManagerBase::EarnGem(int value, Vec3 pos, Callback completeCallback, Ref<Node> destination) {
    Launch(gems_, value, pos, std::move(completeCallback), destination ? destination : GemHolder);
}

void UIManagerBase::Launch(Flights& flights, int value, Vec3 pos, Callback completeCallback, Ref<Node> destination) {
    if (value < 1) return;
    const int flight = ++flightCount_;
    // Stored before any routine starts, so that both FlyAndCallBack and OnDisable can find it.
    if (completeCallback) flights.pendingCallbacks[flight] = std::move(completeCallback);

    // Starts at 1 because the last sprite carries the callback: a value of 3 gives two plain
    // flights and one with it, 20 gives four and one.
    for (int i = 1; i < std::min(value, kMostSprites); ++i) StartRoutine(FlySprite(&flights, pos, destination));
    StartRoutine(FlyAndCallBack(&flights, pos, destination, flight));
}

Routine UIManagerBase::FlyAndCallBack(Flights* flights, Vec3 pos, Ref<Node> destination, int flight) {
    // Waits for this sprite alone; the others draw their own random times and may still be flying.
    co_await FlySprite(flights, pos, destination);
    co_await StaticRoutines::wait_02;
    // Taken out before it runs, since it may disable this flyer.
    if (const auto pending = flights->pendingCallbacks.extract(flight)) pending.mapped()();
}

Routine UIManagerBase::FlySprite(Flights* flights, Vec3 pos, Ref<Node> destination) {
    if (!Pool::instance) co_return;
    const Ref<Node> sprite = Pool::instance->Get(flights == &gems_ ? gemIcon : moneyIcon);
    // Listed before the first wait, so that a disable at any later point finds it.
    flights->sprites.push_back(sprite);
    sprite->SetParent(MainCanvas, Keep::LocalPose);
    sprite->SetLocalScale(0);
    co_await StaticRoutines::wait_fixed;

    const Vec2 start = mainCanvasRect->ScreenToLocal(Camera::Main()->WorldToScreenPoint(pos));
    sprite->SetLocalPosition({start, 0}).SetLocalRotation({}).SetLocalScale(1);
    if (sprite->ChildCount() > 0) sprite->Child(0).SetLocalScale(1);  // a burst of the HUD leaves it shrunk

    const float seconds = Random::Range(kShortestLeg, kLongestLeg);
    const Vec2 hop{Random::Range(-kHopReach, kHopReach), Random::Range(-kHopReach, kHopReach)};
    co_await Tweens::LocalMove(sprite, {start + hop, 0}, seconds);
    // The destination is read only now, after the hop, so a counter that has moved meanwhile is
    // met at its new place.
    co_await Tweens::LocalMove(sprite, MainCanvas->InverseTransformPoint(destination->Position()), seconds);

    // Off the list before the pool has it back, or OnDisable could destroy a sprite that the pool
    // holds.
    std::erase(flights->sprites, sprite);
    Pool::instance->SendBack(sprite);
}

void UIManagerBase::OnDisable() {
    StopAllRoutines();
    for (Flights* flights : {&gems_, &money_}) {
        // The lists are emptied before any callback runs, so one that starts a flight or disables
        // the flyer again meets a fresh record, and none runs twice.
        const Flights cutShort = std::exchange(*flights, {});
        for (const Ref<Node> sprite : cutShort.sprites) Destroy(sprite);
        for (const auto& [flight, callback] : cutShort.pendingCallbacks) Guarded(callback);
    }
}

void MapUIManager::OnEnable() {
    CurrencyManager& wallet = *CurrencyManager::instance;
    wallet.OnCurrencyUpdated.Add(this, &MapUIManager::UpdateCurrencyText);
    for (const CurrencyElement& element : currencyElements) {
        UpdateCurrencyText(element.type, wallet.GetWholeValue(element.type));
    }
}

void MapUIManager::OnDisable() {
    if (CurrencyManager::instance) CurrencyManager::instance->OnCurrencyUpdated.RemoveAll(this);
    // This override replaces the base's, which must still run to settle the flights in the air.
    UIManagerBase::OnDisable();
}

void MapUIManager::UpdateCurrencyText(CurrencyType currencyType, int value) {
    const auto element = std::ranges::find(currencyElements, currencyType, &CurrencyElement::type);
    if (element != currencyElements.end()) element->text->text = ValueConvertor::FormatNumber(value);
}

}  // namespace mall
