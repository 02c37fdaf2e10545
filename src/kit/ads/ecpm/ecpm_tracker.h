// Measures what the player's ad impressions earn, and publishes that as user properties which remote config and
// experiments can target. The cohort, the first interstitial and the checkpoints freeze once per install, and each then
// forces a refetch and logs a ready event; level and revenue tier keep following the impressions. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "kit/ads/ecpm/ecpm_options.h"
#include "kit/ads/ecpm/ecpm_record.h"
#include "kit/ads/ecpm/ecpm_refetcher.h"
#include "kit/module_context.h"

namespace mall::kit {

class EcpmTracker : public Object {
public:
    static constexpr const char* StoreKey = "zavkit_ecpm_v1";
    static constexpr const char* FirstInterDebugSource = "debug";

    // Null when the module is switched off.
    static std::unique_ptr<EcpmTracker> CreateDefault(const EcpmConfig& config);

    EcpmTracker(const EcpmTrackerOptions& options, ModuleContext context);

    Event<double> OnCohortReady;
    Event<double> OnFirstInterReady;
    Event<int, double> OnInterCheckpoint;
    Event<int> OnRevenueTierChanged;
    Event<const std::string&> OnLevelChanged;

    // Must come before the other modules first write to the store, or a new install passes for an old one.
    void Boot();
    void OnResume();
    void NotifyConfigFetched() { refetcher_.NotifyConfigFetched(); }

    // True when the impression counted towards the cohort and the live figure.
    bool Record(std::string_view adFormat, double revenueUsd, std::string_view currency);
    // The first interstitial's worth is often known when it loads, long before it is shown.
    void RecordInterstitialLoad(double revenueUsd, std::string_view revenuePrecision);

    std::int64_t Impressions() const { return record_.counted.impressions; }
    double RevenueUsd() const { return record_.counted.revenue; }
    double Average() const { return record_.counted.Ecpm(); }
    double StartedAtUnix() const { return record_.startUnix; }
    bool IsWindowOpen() const;

    bool HasCohort() const { return record_.cohort.has_value(); }
    double Cohort() const;
    // Texts are empty while there is no value.
    std::string CohortValue() const { return HasCohort() ? record_.cohort->value : ""; }
    double CohortFrozenAtUnix() const { return HasCohort() ? record_.cohort->atUnix : 0; }

    bool EarlyInterSignalsEligible() const { return record_.interEligible; }
    std::int64_t InterImpressions() const { return record_.interstitials.impressions; }
    bool HasFirstInter() const { return record_.firstInter.has_value(); }
    std::string FirstInterValue() const { return HasFirstInter() ? record_.firstInter->value : ""; }
    std::string FirstInterSource() const { return HasFirstInter() ? record_.firstInter->source : ""; }
    std::string FirstInterGroup() const { return HasFirstInter() ? record_.firstInter->group.value_or("") : ""; }
    std::string InterCheckpointValue(int n) const;

    std::string Level() const { return record_.level.value_or(""); }
    double LifetimeRevenueUsd() const { return record_.lifetimeRevenue; }
    int RevenueTier() const { return record_.tier; }

    const EcpmTrackerOptions& Options() const { return options_; }
    const std::string& LivePropertyName() const { return options_.LivePropertyName; }
    const std::string& CohortPropertyName() const { return options_.CohortPropertyName; }

    // Overwrites the first interstitial's value and refetches at once. False, with a warning, when it cannot.
    bool SetFirstInterForDebug(double ecpm);
    void ResetForDebug();

private:
    bool Load();
    void UpgradeOldRecord();
    void StartMeasuring();
    void Save() const;
    void ReassertProperties();
    void SetProperty(const std::string& name, const std::string& value) const;
    void WriteFirstInterProperties() const;
    void WriteLiveProperty() const;

    bool TracksTiers() const { return !options_.RevenueTiers.empty(); }
    bool GroupsFirstInter() const { return options_.FirstGroupThresholdEcpm > 0; }
    bool AwaitsFirstInter() const { return options_.FirstInter && record_.interEligible && !HasFirstInter(); }
    bool IsCheckpoint(std::int64_t count) const;
    void CheckInterstitialSignals(double revenueUsd);
    void CheckCohort();
    void FreezeCohort(const char* reason);
    void FreezeFirstInter(double ecpm, const char* source);
    // True when this call gave it its group; one that it has, it keeps.
    bool GroupFirstInter();
    void FreezeCheckpoint(int n);
    // These two store the new value and say whether it differs.
    bool RecomputeLevel();
    bool RecomputeTier();
    void UpdateLevel();
    void UpdateTier();

    void LogDueReadies(std::int64_t carriedGen, const std::string& via);
    bool TakeIfCarried(EcpmRecord::PendingReady& ready, std::int64_t carriedGen);
    void LogCohortReady() const;
    void LogFirstInterReady(const std::string& via) const;
    void LogCheckpointReadies(std::int64_t carriedGen, const std::string& via);

    EcpmTrackerOptions options_;
    ModuleContext context_;
    EcpmRecord record_;
    EcpmRefetcher refetcher_;
    bool booted_ = false;
};

}  // namespace mall::kit
