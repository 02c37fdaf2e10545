// The game's page in the testers' console.
#pragma once

#include <string>

namespace mall {

struct GameOptions {
    static constexpr const char* EcpmTestCategory = "eCPM Test";
    static constexpr const char* EcpmTestPrefsKey = "debug_test_ecpm_first_it";

    // Lists the options in the console. Later calls in a run do nothing.
    static void OnStartup();
    static GameOptions& Current();

    // How the save is imported and exported.
    bool ShouldDeleteAllPrefsWhenLoad = true;
    bool ExportPureXml = false;

    static void ShowInterstitialNow();

    // A stand-in for what the first interstitial earns. Below 0: none.
    static float TestEcpmFirstIt();
    static void SetTestEcpmFirstIt(float ecpm);
    static std::string TestEcpmFirstItCurrent();

    static std::string MeticaState();
};

}  // namespace mall
