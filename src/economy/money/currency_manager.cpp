#include "economy/money/currency_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/save_manager.h"
#include "engine/routines/waits.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "kit/zav_kit.h"
#include "offers/daily_quests.h"

namespace mall {

namespace {

// Counters that are enabled after the manager get their first value this much later.
constexpr float kSecondAnnouncementDelay = 0.1f;

// As far as the save can hold it.
constexpr double kMostBalance = std::numeric_limits<int>::max();

double AsBalance(double value) { return value > 0 ? std::min(std::ceil(value), kMostBalance) : 0; }

void TrackResourceChange(CurrencyType type, int delta) {
    if (delta == 0) return;
    if (type == CurrencyType::Money) kit::ZavKit::LogResourceChange(kit::ZavResourceType::Coins, delta);
    if (type == CurrencyType::Gem) kit::ZavKit::LogResourceChange(kit::ZavResourceType::Gems, delta);
    if (type == CurrencyType::Token) kit::ZavKit::LogResourceChange(kit::ZavResourceType::Tokens, delta);
}

// Gems and tokens count as money earned too.
void AddIncomeToDailyQuest(int value) {
    if (value >= 1 && DailyQuests::instance)
        DailyQuests::instance->AddProgressToDailyQuest(QuestType::EarnXMoney, value);
}

}  // namespace

void CurrencyManager::OnCreate() { Scene::KeepAcrossLoads(node()); }

void CurrencyManager::OnEnable() {
    instance = this;
    SetAllCurrencies();
    Invoke("UpdateAllCurrencies", kSecondAnnouncementDelay, [this] { UpdateAllCurrencies(); });
}

// The bills behind a delayed credit have already left their pile, so it must not go down with the game. A paused
// game may be ended without a word, so a pause settles it too, and writes it to the disk at once.
void CurrencyManager::OnApplicationPause(bool paused) {
    if (paused && SettleDelayedChanges()) Prefs::Flush();
}

void CurrencyManager::OnApplicationQuit() { SettleDelayedChanges(); }

bool CurrencyManager::SettleDelayedChanges() {
    if (delayedChanges_.empty()) return false;
    StopAllRoutines();
    for (const DelayedChange& change : std::exchange(delayedChanges_, {}))
        ChangeCurrencyValue(change.type, change.value);
    return true;
}

void CurrencyManager::SetAllCurrencies() {
    inGameCurrencylist_.clear();
    for (const CurrencyData& data : currencyList) GetOrCreateCurrency(data.currencyType);
    UpdateAllCurrencies();
}

void CurrencyManager::UpdateAllCurrencies() {
    for (const InGameCurrency& currency : inGameCurrencylist_) {
        OnCurrencyUpdated.Raise(currency.currencyType, SaturateToInt(currency.value));
    }
}

CurrencyManager::InGameCurrency& CurrencyManager::GetOrCreateCurrency(CurrencyType type) {
    const auto known = std::ranges::find(inGameCurrencylist_, type, &InGameCurrency::currencyType);
    if (known != inGameCurrencylist_.end()) return *known;
    const double stored = AsBalance(SaveManager::Load(type));
    return inGameCurrencylist_.emplace_back(InGameCurrency{type, stored, SaveManager::GetCurrentMapIndex()});
}

double CurrencyManager::GetCurrencyValue(CurrencyType type) {
    return type == CurrencyType::Empty ? 0 : GetOrCreateCurrency(type).value;
}

// Above 16,777,216 not every whole number is a float, and the nearest may lie above the balance.
float CurrencyManager::GetSpendableValue(CurrencyType type) {
    const double balance = GetCurrencyValue(type);
    const float spendable = static_cast<float>(balance);
    return spendable > balance ? std::nextafter(spendable, 0.0f) : spendable;
}

bool CurrencyManager::HasCurrencyValue(CurrencyType type, int value) {
    return type != CurrencyType::Empty && GetCurrencyValue(type) >= value;
}

void CurrencyManager::ChangeCurrencyValue(CurrencyType type, double value, bool countTowardQuest) {
    if (type == CurrencyType::Empty) return;
    InGameCurrency& currency = GetOrCreateCurrency(type);
    const double before = std::exchange(currency.value, AsBalance(currency.value + value));
    TrackResourceChange(type, SaturateToInt(currency.value - before));
    if (countTowardQuest) AddIncomeToDailyQuest(SaturateToInt(value));
    SaveAndAnnounce(currency);
}

void CurrencyManager::SetCurrencyValue(CurrencyType type, double value) {
    if (type == CurrencyType::Empty) return;
    InGameCurrency& currency = GetOrCreateCurrency(type);
    currency.value = AsBalance(value);
    AddIncomeToDailyQuest(SaturateToInt(value));
    SaveAndAnnounce(currency);
}

// A change can arrive after the player has moved on. Money then still belongs to the map it was read from.
void CurrencyManager::SaveAndAnnounce(const InGameCurrency& currency) {
    const bool isLeftBehind = currency.mapIndex != SaveManager::GetCurrentMapIndex();
    const int balance = SaturateToInt(currency.value);
    SaveManager::SaveCurrency(currency.currencyType, balance, isLeftBehind ? currency.mapIndex : kCurrentMap);
    OnCurrencyUpdated.Raise(currency.currencyType, balance);
}

void CurrencyManager::ChangeCurrencyValueDelayed(float delay, CurrencyType type, double value) {
    StartRoutine(ChangeAfter(delay, {type, value}));
}

Routine CurrencyManager::ChangeAfter(float delay, DelayedChange change) {
    const auto pending = delayedChanges_.insert(delayedChanges_.end(), change);
    co_await WaitSeconds(delay);
    delayedChanges_.erase(pending);
    ChangeCurrencyValue(change.type, change.value);
}

std::string CurrencyManager::GetCurrencyPoolModelName(CurrencyType type) const {
    const auto data = std::ranges::find(currencyList, type, &CurrencyData::currencyType);
    return data != currencyList.end() ? data->poolName : "";
}

std::string CurrencyManager::GetCurrencyPoolUIName(CurrencyType type) const {
    const std::string model = GetCurrencyPoolModelName(type);
    return model.empty() ? model : model + "UI";
}

}  // namespace mall
