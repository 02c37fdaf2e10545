/*
 * Fills the testers' console with the game's options and holds the actions and readings behind
 * them. OnStartup builds the list once; each entry is a function that the console calls later, so
 * it works on the state of that moment. The two save switches live in the per-run object that
 * Current returns, where the save transfer reads them.
 */
#include "core/debug/game_options.h"

#include "core/debug/debug_console.h"
#include "core/debug/debug_overlay.h"
#include "core/debug/save_transfer.h"
#include "economy/money/currency_manager.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/time.h"
#include "kit/ads/ecpm/ecpm_tracker.h"
#include "kit/zav_kit.h"

namespace mall {

namespace {

using kit::ZavKit;
template <class T>
using Property = DebugOption::Property<T>;

constexpr float kNoTestEcpm = -1;

PerRun<GameOptions> current;

kit::IAdsService* Ads() { return kit::ZavServiceProvider::Find<kit::IAdsService>(); }

std::string OrDash(std::string_view text) { return std::string(text.empty() ? "-" : text); }

// Captures by value, because the action runs long after Give has returned. The currency manager is
// looked up only when the action runs.
DebugOption::Action Give(CurrencyType currency, float amount) {
    return [=] { CurrencyManager::instance->ChangeCurrencyValue(currency, amount); };
}

DebugOption::Action TestAdsAs(std::string userId) {
    return [=] { ZavKit::SetAdsTestUserId(userId); };
}

// Turns a member pointer into a getter and a setter on the shared options, so a new bool in
// GameOptions needs just one line in the list.
Property<bool> Switch(bool GameOptions::* flag) {
    return {[=] { return (*current).*flag; }, [=](bool on) { (*current).*flag = on; }};
}

}  // namespace

void GameOptions::OnStartup() {
    // The filled list is itself the mark that this has run, so options added by others beforehand
    // would also keep these out.
    if (!DebugOverlay::options->empty()) return;
    *DebugOverlay::options = {
        {"Currency", "Add10Gems", Give(CurrencyType::Gem, 10)},
        {"Currency", "Add1KMoney", Give(CurrencyType::Money, 1000)},
        {"Time", "SetTime1x", [] { Time::SetScale(1); }},
        {"Time", "SetTime2x", [] { Time::SetScale(2); }},
        {"Main", "ShouldDeleteAllPrefsWhenLoad", Switch(&GameOptions::ShouldDeleteAllPrefsWhenLoad)},
        {"Main", "ExportPureXml", Switch(&GameOptions::ExportPureXml)},
        {"Default", "SharePrefs", PlayerPrefsToXML::LogPrefs},
        {"Default", "LoadPref", PPELoader::LoadPref},
        {"Ads Info", "Show Mediation Debugger", MediationDebuggerButton::ShowMediationDebugger},
        {"Ads Info", "Show Interstitial", ShowInterstitialNow},
        {EcpmTestCategory, "Test eCPM First IT", Property<float>{TestEcpmFirstIt, SetTestEcpmFirstIt}},
        {EcpmTestCategory, "ecpm_first_it (ZavKit)", Property<std::string>{TestEcpmFirstItCurrent}},
        {"Metica", "MeticaState", Property<std::string>{MeticaState}},
        {"Metica", "MeticaTestUserRestart", TestAdsAs("metica-force-test")},
        {"Metica", "MeticaHoldoutUserRestart", TestAdsAs("metica-force-holdout")},
        {"Metica", "MeticaDeviceUserRestart", TestAdsAs("")},
    };
}

GameOptions& GameOptions::Current() { return *current; }

void GameOptions::ShowInterstitialNow() {
    kit::IAdsService* ads = Ads();
    if (!ads) return Log::Info("[AdsTest] There is no ad service");
    // Readiness is only logged: the ad is asked for either way, after the page is out of its way.
    Log::Info(Format("[AdsTest] {0}: interstitial ready = {1}", ads->ServiceName(), ads->IsInterstitialReady()));
    DebugOverlay::HidePanel();
    ads->ShowInterstitial({});
}

float GameOptions::TestEcpmFirstIt() { return Prefs::GetFloat(EcpmTestPrefsKey, kNoTestEcpm); }

void GameOptions::SetTestEcpmFirstIt(float ecpm) {
    // 0 is a value and is passed on to ZavKit. Below 0 means none: -0.5 is stored as -1, and
    // ZavKit is not called.
    const bool isSet = ecpm >= 0;
    Prefs::SetFloat(EcpmTestPrefsKey, isSet ? ecpm : kNoTestEcpm);
    Prefs::Flush();
    if (!isSet) return;
    Log::Info(Format("[EcpmTest] ecpm_first_it -> {0:0.00} (ZavKit.DebugSetFirstInterEcpm)", ecpm));
    ZavKit::DebugSetFirstInterEcpm(ecpm);
}

std::string GameOptions::TestEcpmFirstItCurrent() {
    const kit::EcpmTracker* tracker = ZavKit::Ecpm();
    if (!tracker) return "eCPM off";
    if (!tracker->HasFirstInter()) return "not frozen";
    return tracker->FirstInterValue() + " (" + tracker->FirstInterSource() + ")";
}

std::string GameOptions::MeticaState() {
    // Empty parts show as a dash, so with no service, group or test id the line reads "group=-
    // service=- switch=off testId=-".
    return Format("group={0} service={1} switch={2} testId={3}", OrDash(ZavKit::AdsUserGroup()),
                  OrDash(Ads() ? Ads()->ServiceName() : ""), ZavKit::MeticaEnabled() ? "on" : "off",
                  OrDash(ZavKit::AdsTestUserId()));
}

}  // namespace mall
