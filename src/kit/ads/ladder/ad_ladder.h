// Keeps extra ad units of one format ("rungs", each with a price floor) loaded beside the base unit, so that a show
// can take whichever promises most. Loads a few at a time, backs off after failures and times out silent loads.
// Main thread only. The units, scheduler and store must outlive the ladder; its own scheduled calls die with it.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ads/ladder/ad_ladder_status.h"
#include "kit/config/zav_kit_config.h"
#include "kit/runtime/lifetime.h"

namespace mall::kit {

class IZavKeyValueStore;
class IZavScheduler;

struct AdLadderSettings {
    // WindowUp, WindowDown and StartFloor are accepted from the configuration but steer nothing.
    int WindowUp = 2;
    int WindowDown = 2;
    float RungTimeoutSeconds = 30;
    float BackoffMaxSeconds = 64;
    int AnchorHistory = 3;
    double StartFloor = 0;

    static AdLadderSettings From(const AdLadderConfig& config);
};

// The SDK, as the ladder sees it. Results come back through AdLadder::OnLoaded and OnLoadFailed.
class IAdLadderUnits {
public:
    virtual ~IAdLadderUnits() = default;
    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsReady(const std::string& unitId) const = 0;
};

// What a loaded ad is expected to pay, in US dollars per impression. Not known means a guess from the floor.
struct LoadRevenue {
    double value = 0;
    bool known = false;
};

struct AdLadderCandidate {
    std::string UnitId;
    int Rung = -1;
    double Revenue = 0;
    bool Known = false;

    bool IsBase() const { return Rung < 0; }
};

class AdLadder {
public:
    static constexpr std::string_view StoreKeyPrefix = "zavkit_ladder_v1_";
    static constexpr double MaxRevenuePerImpression = 1.0;
    static constexpr double BelowFloorTolerance = 0.9;
    static constexpr int MaxParallelLoads = 3;
    static constexpr int MaxFailureCount = 30;

    AdLadder(std::string format, std::span<const AdLadderRung> rungs, std::string baseUnitId,
             const AdLadderSettings& settings, IAdLadderUnits& units, IZavScheduler& scheduler,
             IZavKeyValueStore& store, std::function<double()> now);
    AdLadder(const AdLadder&) = delete;
    AdLadder& operator=(const AdLadder&) = delete;

    // The usable rungs, highest floor first.
    static std::vector<AdLadderRung> Sanitize(std::span<const AdLadderRung> rungs, std::string_view baseUnitId);

    void Start();

    // What became of a rung's ad. Other units are ignored. A revenue of 0 means that the SDK named none.
    void OnLoaded(std::string_view unitId, double revenue);
    void OnLoadFailed(std::string_view unitId, std::string_view error);
    void OnClosed(std::string_view unitId);

    // A paid impression on any unit of this format.
    void RecordImpression(double revenueUsd);

    // What could be shown now, best first.
    std::vector<AdLadderCandidate> Candidates(bool baseReady, double baseLoadRevenue) const;
    // The best rung, unless the base unit beats it.
    std::optional<std::string> PickBest(bool baseReady, double baseLoadRevenue) const;
    static bool Ranks(const AdLadderCandidate& x, const AdLadderCandidate& y);

    int RungCount() const { return static_cast<int>(rungs_.size()); }
    const std::vector<AdLadderRung>& Rungs() const { return rungs_; }
    int RungIndexOf(std::string_view unitId) const;
    bool Owns(std::string_view unitId) const { return RungIndexOf(unitId) >= 0; }
    std::string Describe(std::string_view unitId) const;
    float FloorOf(int rung) const;
    std::string_view RoleOf(int rung) const;

    LoadRevenue RevenueOf(std::string_view unitId) const { return ProgressOf(unitId).revenue; }
    int FailureCount(std::string_view unitId) const { return ProgressOf(unitId).failures; }
    double RetryAt(std::string_view unitId) const { return ProgressOf(unitId).retryAt; }
    bool IsLoading(std::string_view unitId) const { return ProgressOf(unitId).state == RungState::Loading; }
    bool IsLoaded(std::string_view unitId) const { return ProgressOf(unitId).state == RungState::Ready; }
    int LoadingCount() const;
    bool AnyReady() const { return !Candidates(false, 0).empty(); }

    // The loaded rung that promises most; -1, empty, 0 and false when none is loaded.
    int HeldIndex() const;
    std::string HeldUnitId() const;
    double HeldRevenue() const { return RevenueOf(HeldUnitId()).value; }
    bool HeldRevenueKnown() const { return RevenueOf(HeldUnitId()).known; }

    // The mean of the recent paid eCPMs, or -1 before the first.
    double AnchorEcpm() const;
    std::vector<AdLadderRungStatus> RungStatuses() const;

private:
    enum class RungState { Idle, Loading, Ready };

    struct Progress {
        RungState state = RungState::Idle;
        int generation = 0;  // moves on at every change, so that a stale time-out can tell
        int failures = 0;
        double retryAt = 0;
        double readyAt = 0;
        LoadRevenue revenue;  // zero unless Ready
        std::string lastError;
        bool belowFloor = false;
    };

    const Progress& ProgressOf(std::string_view unitId) const;
    std::string_view StateName(const Progress& progress) const;
    void After(double seconds, std::function<void()> action);

    void Fill();
    void Request(int rung);
    void CheckTimeout(int rung, int generation);
    void Release(int rung);
    void Fail(int rung, std::string_view error);
    LoadRevenue Appraise(int rung, double reported);

    void LoadHistory();
    void TrimHistory();

    std::string format_;
    std::string baseUnitId_;
    std::vector<AdLadderRung> rungs_;
    std::vector<Progress> progress_;  // by rung index
    AdLadderSettings settings_;
    IAdLadderUnits& units_;
    IZavScheduler& scheduler_;
    IZavKeyValueStore& store_;
    std::function<double()> now_;
    std::string storeKey_;
    std::vector<double> history_;  // eCPMs, oldest first
    bool started_ = false;
    int fillGen_ = 0;
    Lifetime lifetime_;
};

}  // namespace mall::kit
