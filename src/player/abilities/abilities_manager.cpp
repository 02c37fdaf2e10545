/*
 * Turns the rows of the abilities table into a path that is sold one row at a time, and keeps the
 * values bought. OnCreate reads the remote carry count and starts Setup, which loads the stored
 * values first, builds the rows after a wait and only then sets EverythingIsReady; until then
 * nothing can be bought. A purchase stores the new value, moves the level on, takes the tokens,
 * and then updates the panel and raises OnAbilityBuy. Capacity is pushed to the player's stack,
 * while the other values wait in abilityValues_ to be read.
 */
#include "player/abilities/abilities_manager.h"

#include <algorithm>

#include "core/database/database_controller.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "engine/graphics/particle_system.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input.h"
#include "player/abilities/abilities_panel.h"
#include "player/player_movement.h"
#include "player/skins/skin_controller.h"
#include "player/skins/skin_panel.h"
#include "services/event_manager.h"
#include "services/vezo_razuvu_durezi.h"
#include "ui/camera/camera_manager.h"
#include "ui/popups/popup_manager.h"
#include "world/storage/storage.h"

namespace mall {

namespace {

constexpr std::string_view kTable = "Abilities";
constexpr std::string_view kLevelKey = "AbilityCurrentLevel";

constexpr Vec3 kCelebrationGap{0, 15, -13}, kDevelopmentGap{0, 10, -8};
constexpr float kCelebrationSeconds = 2;
constexpr float kSignScale = 0.75f, kSignSeconds = 0.5f;
constexpr float kReturnSeconds = 0.75f;

// The key is built from the enumerator's name, so renaming a kind would cut players off from the
// value they have stored under the old name.
std::string KeyOf(AbilityType type) { return "Ability" + EnumName(type); }

// A name that matches no kind becomes Income, so a misspelt row in the table is still sold, as an
// ordinary income row.
AbilityType TypeNamed(std::string_view name) {
    for (std::size_t index = 0; index < kAbilityTypeCount; ++index) {
        if (const auto type = static_cast<AbilityType>(index); EnumName(type) == name) return type;
    }
    return AbilityType::Income;
}

int RemoteCarry() { return SaturateToInt(static_cast<double>(VezoRazuvuDurezi::GetLongFrozen("player_carry"))); }

SkinPanel& Popup() { return *SkinController::instance->skinPanel; }

void ShowPlayer(Vec3 gap) {
    CameraManager::instance->SetShowTarget({.priority = Priority::Urgent,
                                            .target = PlayerMovement::instance->node().Child(0),
                                            .gap = gap,
                                            .waitTime = kCelebrationSeconds});
}

// Levels count from 1. With three entries, level 2 takes index 1, and level 5 is cut to 3 and
// takes index 2. Level 0 would wrap around below the first index, so it must not be passed. An
// empty list gives a default value.
template <class T>
T AtLevel(const std::vector<T>& byLevel, int level) {
    return byLevel.empty() ? T() : byLevel[std::min<std::size_t>(level, byLevel.size()) - 1];
}

}  // namespace

Picture AbilityProperties::GetSprite(int level) const { return AtLevel(abilitySprites, level); }

Color AbilityProperties::GetSpecialBackgroundSprite(int level) const { return AtLevel(specialBackground, level); }

// ---- Setting up

void AbilitiesManager::OnValidate() {
    Require(playerHandStorage, "the abilities need the player's stack");
    Require(abilitiesPanel && specialInfo, "the abilities need their panels");
    Require(std::ssize(abilitiesPanel->abilities) >= kRowCount, "the tree has too few nodes");
    Require(earnSign && abilityParticleRenderer && abilitysParticles && radiusParticle, "needs its celebration");
}

void AbilitiesManager::OnCreate() {
    instance = this;
    // -1 means that no row is bought, whereas 0 would mean that the first one is, so a new install
    // gets its -1 written before Setup reads the key.
    if (!Prefs::HasKey(kLevelKey)) Prefs::SetInt(kLevelKey, -1);
    playerDefaultHandStorageCount_ = RemoteCarry();
    if (!VezoRazuvuDurezi::IsSessionFrozen()) {
        VezoRazuvuDurezi::AddReadyListener(this, [this] { OnFirstRemoteConfigFetch(); });
    }
    Setup();
}

Job AbilitiesManager::Setup() {
    LoadAbilities();
    co_await StaticRoutines::wait_1;
    FillAbilities();
    co_await StaticRoutines::wait_1;

    // Clamped to -1..98, so that a stored level from outside the table cannot index past the rows:
    // 120 becomes 98, the state in which everything is bought.
    AbilityCurrentLevel = std::clamp(Prefs::GetInt(kLevelKey), -1, kRowCount - 1);
    ApplyCapacity();
    // Has to come before the panel and the notification below: both ask NextAbility, which gives
    // null until this is set, and the price would be left out.
    EverythingIsReady = true;
    abilitiesPanel->LoadAbilitiesPanel();
    CheckForNotification();
    CurrencyManager::instance->OnCurrencyUpdated.Add(this, &AbilitiesManager::CheckForNotification);
}

void AbilitiesManager::LoadAbilities() {
    for (std::size_t index = 0; index < kAbilityTypeCount; ++index) {
        abilityValues_[index] = Prefs::GetFloat(KeyOf(static_cast<AbilityType>(index)));
    }
}

void AbilitiesManager::FillAbilities() {
    // Counts the rows of each kind so far. If the first rows are Income, Capacity and Income, they
    // get the ability levels 1, 1 and 2, while their table keys run 2, 3 and 4.
    std::array<int, kAbilityTypeCount> rowsOfType{};
    for (int index = 0; index < kRowCount; ++index) {
        const std::string row = std::to_string(kFirstRowLevel + index);
        const AbilityType type = TypeNamed(DatabaseController::GetString(kTable, row, "type"));
        abilityList.push_back({.abilityType = type,
                               .abilityValue = DatabaseController::GetFloat(kTable, row, "fakeValue%"),
                               .realValue = DatabaseController::GetFloat(kTable, row, "realValue"),
                               .abilityDisplayName = GetDescription(type),
                               .abilityLevel = ++rowsOfType[static_cast<int>(type)],
                               .abilityCost = DatabaseController::GetInt(kTable, row, "cost")});
    }
}

std::string AbilitiesManager::GetDescription(AbilityType type) const {
    const std::string& description = abilitiesConfig.Of(type).description;
    return description.empty() ? "Please Enter Text" : description;
}

void AbilitiesManager::OnFirstRemoteConfigFetch() {
    // If the values are not ready, the listener stays on for the next call; once they are, it is
    // removed and the rest runs a single time.
    if (!VezoRazuvuDurezi::IsReady()) return;
    VezoRazuvuDurezi::RemoveReadyListener(this);
    const int carry = RemoteCarry();
    if (carry == playerDefaultHandStorageCount_) return;

    Log::Info("[Abilities] player_carry {} -> {} (first RC fetch)", playerDefaultHandStorageCount_, carry);
    playerDefaultHandStorageCount_ = carry;
    // Before Setup is through, keeping the new count is enough, since Setup calls ApplyCapacity
    // itself.
    if (!EverythingIsReady) return;
    ApplyCapacity();
    playerHandStorage->CheckStorage();
}

// A stack can hold no more than it has cells for, whatever the remote value says.
void AbilitiesManager::ApplyCapacity() {
    // The sum is a double, so it cannot overflow an int before SaturateToInt sees it. A carry of 3
    // with a stored value of 2.5 wants 5; a stack with 4 cells then gets 4.
    const int wanted =
        SaturateToInt(playerDefaultHandStorageCount_ + std::trunc(double{GetAbilityValue(AbilityType::Capacity)}));
    playerHandStorage->maxCapacity = std::min(wanted, playerHandStorage->SpawnPoints->ChildCount());
}

// ---- Buying

const Ability* AbilitiesManager::NextAbility() const {
    const int next = AbilityCurrentLevel + 1;
    return EverythingIsReady && next < kRowCount ? &abilityList[next] : nullptr;
}

bool AbilitiesManager::IsTokenEnough() const {
    const Ability* next = NextAbility();
    return next && CurrencyManager::instance->HasCurrencyValue(CurrencyType::Token, next->abilityCost);
}

void AbilitiesManager::CheckForNotification() {
    if (IsTokenEnough()) Popup().ShowNotification();
}

// The pointer leads into abilityList, so `ability` stays the row being bought even after
// IncreaseAbilitiesLevel has moved NextAbility on. The level rises before the tokens are taken, so
// a handler that runs on the currency change already compares the balance with the following row.
void AbilitiesManager::BuyCurrentAbility() {
    const Ability* ability = NextAbility();
    if (!ability) return;

    if (ability->IsSpecial()) SetSpecialInfo(*ability);
    SaveAbilities(*ability);
    IncreaseAbilitiesLevel();
    EventManager::instance->AbilityEvent(AbilityCurrentLevel);
    CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Token, static_cast<float>(-ability->abilityCost));
    Prefs::Flush();  // the value, the level and the price together
    abilitiesPanel->SetTokenAmountText();
    OnAbilityBuy.Raise(ability->abilityType, ability->abilityValue);
}

void AbilitiesManager::SaveAbilities(const Ability& ability) {
    Prefs::SetFloat(KeyOf(ability.abilityType), ability.realValue);
    abilityValues_[static_cast<int>(ability.abilityType)] = ability.realValue;
    // The stack holds a limit of its own, so a new Capacity has to be carried over to it.
    if (ability.abilityType != AbilityType::Capacity) return;
    ApplyCapacity();
    playerHandStorage->CheckStorage();
}

void AbilitiesManager::IncreaseAbilitiesLevel() {
    Prefs::SetInt(kLevelKey, ++AbilityCurrentLevel);
    abilitiesPanel->SetAbilitiesLevelText();
}

void AbilitiesManager::OpenPanel() {
    abilitiesPanel->node().SetActive(true);
    if (!AbilitiesPanel::IsTutorialDone()) abilitiesPanel->MoveDarkBackgroundForTutorial();
}

// ---- Celebrating

void AbilitiesManager::SetSpecialInfo(const Ability& ability) {
    const AbilityProperties& kind = abilitiesConfig.Of(ability.abilityType);
    const Picture sprite = kind.GetSprite(ability.abilityLevel);
    specialInfo->SetAbilitiyInfo(kind.abilityName, kind.description, sprite);
    abilityParticleRenderer->sprite = sprite;
    isRadius_ = ability.abilityType == AbilityType::CashRadius || ability.abilityType == AbilityType::TaskRadius;
}

void AbilitiesManager::OpenSpecialInfo() {
    Popup().ClosePanels();
    PopupManager::instance->ShowPopup(PopupType::AbilitiesInfoPanel, Priority::Urgent);
}

// The sign takes 0.5 s to grow inside the 2 s wait, and 0.5 s to shrink inside the 0.75 s one, so
// it is gone 0.25 s before the tree is opened again.
Routine AbilitiesManager::Celebrate() {
    ShowPlayer(kCelebrationGap);
    co_await StaticRoutines::wait_025;

    ZavVibration::instance->VibrateMedium();
    (isRadius_ ? radiusParticle : abilitysParticles)->Play();
    ZavVibration::instance->VibrateLight();
    Tweens::Scale(earnSign, kSignScale, kSignSeconds);
    co_await WaitSeconds(kCelebrationSeconds);

    Tweens::Scale(earnSign, 0, kSignSeconds);
    co_await WaitSeconds(kReturnSeconds);
    Popup().OpenAbilitiesPanel();
}

// For development: keys reach the game only while its console is on.
void AbilitiesManager::Update() {
    if (Input::KeyWentDown(Key{'a'})) ShowPlayer(kDevelopmentGap);
}

}  // namespace mall
