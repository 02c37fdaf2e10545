// Stand-ins for the mediation SDKs, which show an AdCard for every full-screen ad. In the profile, <format> is
// interstitial, rewarded, banner or appOpen:
//
//   ads.<format>.revenue          dollars an impression; 0 names none
//   ads.units.<id>.revenue        the same for one unit
//   ads.units.<id>.fill           false: the unit never has an ad
//   ads.<format>.paysEarly        true: the revenue is reported before the display
//   ads.<format>.repeats          how often each revenue, reward and hide is reported (1)
//   ads.floorGroup                trial, holdout or holdout_forced; anything else is none
//   ads.countryCode
//
// The scripted calls are ads.initialize, ads.<format>.load and ads.<format>.show.
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "sdk/ad_sdk.h"
#include "sdk/journal.h"
#include "sdk/local/ad_card.h"
#include "sdk/local/answers.h"
#include "sdk/profile.h"

namespace mall::sdk {
namespace {

// Dollars an impression, used when the profile names a revenue for neither the unit nor its
// format.
constexpr double kDefaultRevenue = 0.01;

struct FormatNames {
    const char* key;
    const char* label;
};

FormatNames NamesOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return {"interstitial", "INTER"};
        case AdFormat::Rewarded: return {"rewarded", "REWARDED"};
        case AdFormat::Banner: return {"banner", "BANNER"};
        case AdFormat::AppOpen: break;
    }
    return {"appOpen", "APPOPEN"};
}

std::string FormatKey(AdFormat format, std::string_view name) {
    return Format("ads.{0}.{1}", NamesOf(format).key, name);
}
std::string UnitKey(const std::string& unitId, std::string_view name) {
    return Format("ads.units.{0}.{1}", unitId, name);
}

// The unit's own revenue wins over its format's, and that over the default. With
// ads.rewarded.revenue at 0.05 and ads.units.u1.revenue at 0, u1 carries no revenue at all while
// other rewarded units carry 0.05: zero and negative amounts become an empty optional, not a price
// of 0.
AdInfo MakeAd(AdFormat format, const std::string& unitId) {
    const Profile& profile = CurrentProfile();
    const double revenue =
        profile.Number(UnitKey(unitId, "revenue"), profile.Number(FormatKey(format, "revenue"), kDefaultRevenue));
    return {.unitId = unitId,
            .formatLabel = NamesOf(format).label,
            .networkName = "Placeholder",
            .networkPlacement = "placeholder",
            .revenue = revenue > 0 ? std::optional(revenue) : std::nullopt,
            .revenuePrecision = "exact"};
}

// Loading and showing, which is the same under either SDK.
template <class Interface>
class LocalAdSdk : public Interface {
public:
    explicit LocalAdSdk(const char* name) : name_(name) {}

    // The first use of a format creates its state. A std::map never moves its elements, so the
    // reference stays valid while other formats are added.
    AdCallbacks& Callbacks(AdFormat format) override { return formats_[format].callbacks; }

    // The script's failure is looked at before the unit's fill, and both end in OnLoadFailed with
    // different codes. Fill and revenue are read when the answer arrives, not when Load is called.
    // A duplicate answer replaces the stored ad and raises OnLoaded once more.
    void Load(AdFormat format, const std::string& unitId) override {
        AnswerOverNetwork(FormatKey(format, "load"), [=, this](const Failure& failure) {
            if (failure) return Callbacks(format).OnLoadFailed.Raise({unitId, "NetworkError", *failure});
            if (!CurrentProfile().Flag(UnitKey(unitId, "fill"), true)) {
                return Callbacks(format).OnLoadFailed.Raise({unitId, "NoFill", "No ad for this unit"});
            }
            // The ad is stored before OnLoaded is raised, so a handler that calls IsReady or Show
            // at once finds it. The local is a copy, because such a Show takes the stored one out
            // of the map during the event.
            const AdInfo ad = formats_[format].loaded[unitId] = MakeAd(format, unitId);
            Callbacks(format).OnLoaded.Raise(ad);
        });
    }

    bool IsReady(AdFormat format, const std::string& unitId) const override {
        // The format is checked first because at() throws for one that nothing has touched yet.
        return formats_.contains(format) && formats_.at(format).loaded.contains(unitId);
    }

    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override {
        Note("show", NamesOf(format).key, {{"unit", unitId}, {"placement", placement}});
        if (format == AdFormat::Banner) return;  // none is ever created, so there is none to show

        // Taking the ad out makes one load good for one show: a second Show of the same unit fails
        // as not ready until Load has answered again. The ad is used up even if the script then
        // fails the display or never answers.
        auto loaded = formats_[format].loaded.extract(unitId);
        // Even this failure waits for a later frame, so the caller never gets OnDisplayFailed from
        // inside its own Show. The captures are copies, since the arguments are gone by then.
        if (!loaded) return Later(0, [=, this] { FailDisplay(format, unitId, "The ad is not ready"); });

        // All answers to this call share one record, which is how a duplicate can tell that the ad
        // is already up.
        const auto show = std::make_shared<ShowInProgress>(ShowInProgress{format, std::move(loaded.mapped())});
        show->ad.placement = placement;
        Answer(FormatKey(format, "show"), [show, this](const Failure& failure) { AnswerShow(*show, failure); });
    }

    void TrackEvent(const std::string& name, const Fields& parameters) override { Note("signal", name, parameters); }
    void SetDoNotSell(bool doNotSell) override { Note("doNotSell", ToText(doNotSell)); }
    std::string CountryCode() const override { return CurrentProfile().Text("ads.countryCode"); }

    void ShowMediationDebugger() override {
        Note("debugger");
        std::string units = "Loaded units:";
        // Lists what is loaded and not yet shown, since Show removes an ad from this map. An ad
        // without revenue is listed with 0.
        for (const auto& [format, state] : formats_) {
            for (const auto& [unitId, ad] : state.loaded)
                units += Format("\n{0}  ${1}", unitId, ad.revenue.value_or(0));
        }
        // Only one card can be up, so the debugger stays away while an ad is showing, though the
        // journal has the call. No handlers are attached to this card, so closing it raises no ad
        // callbacks.
        if (!AdCard::Current()) AdCard::Open({.title = "Mediation debugger", .body = units});
    }

protected:
    void Note(std::string call, std::string name = {}, Fields fields = {}) const {
        Record(name_, std::move(call), std::move(name), std::move(fields));
    }

private:
    struct FormatState {
        AdCallbacks callbacks;
        std::map<std::string, AdInfo> loaded;
    };

    // One Show call from its first answer on. The displayed flag turns true once and is never
    // reset.
    struct ShowInProgress {
        AdFormat format;
        AdInfo ad;
        bool displayed = false;
    };

    // The first good answer opens the card, and later ones only raise OnDisplayed again. A failure
    // leaves the flag unset, so a scripted failure with two answers is reported twice, each time
    // after any early revenue.
    void AnswerShow(ShowInProgress& show, const Failure& failure) {
        const AdCallbacks& callbacks = Callbacks(show.format);
        if (show.displayed) return callbacks.OnDisplayed.Raise(show.ad);

        const bool paysEarly = CurrentProfile().Flag(FormatKey(show.format, "paysEarly"));
        // This comes before the checks below, so with paysEarly an ad can be paid for and then
        // fail to display.
        if (paysEarly) Report(show, &AdCallbacks::OnRevenuePaid);
        // The scripted failure text has priority; the text about another ad is used only when the
        // script gave none. The card in the way may also be the mediation debugger.
        if (failure || AdCard::Current()) {
            return FailDisplay(show.format, show.ad.unitId, failure.value_or("Another ad is showing"));
        }
        // Set before any callback of the display runs, so the record is already right when
        // handlers are called.
        show.displayed = true;
        OpenCard(show);
        callbacks.OnDisplayed.Raise(show.ad);
        if (!paysEarly) Report(show, &AdCallbacks::OnRevenuePaid);
    }

    // Each handler captures its own copy of the record, because the card stays up long after the
    // answer that opened it has returned. A card that is not for a rewarded ad is opened without a
    // reward.
    void OpenCard(const ShowInProgress& show) {
        AdCard& card = AdCard::Open({.title = "Placeholder ad",
                                     .body = "A real advertisement would play here.",
                                     .rewards = show.format == AdFormat::Rewarded});
        card.OnClicked.Add(this, [show, this] { Callbacks(show.format).OnClicked.Raise(show.ad); });
        card.OnRewardEarned.Add(this, [show, this] { Report(show, &AdCallbacks::OnRewarded); });
        card.OnClosed.Add(this, [show, this] { Report(show, &AdCallbacks::OnHidden); });
    }

    // Revenue, reward and hide share this loop through a pointer to the event's member. With
    // ads.rewarded.repeats at 2, one watched ad raises OnRevenuePaid, OnRewarded and OnHidden
    // twice each; at 0 it raises none of them. Clicks and displays do not pass through here.
    void Report(const ShowInProgress& show, Event<const AdInfo&> AdCallbacks::* callback) {
        const int times = SaturateToInt(CurrentProfile().Number(FormatKey(show.format, "repeats"), 1));
        for (int time = 0; time < times; ++time) (Callbacks(show.format).*callback).Raise(show.ad);
    }

    void FailDisplay(AdFormat format, const std::string& unitId, const std::string& reason) {
        Callbacks(format).OnDisplayFailed.Raise({unitId, "DisplayFailed", reason});
    }

    // The name under which this SDK's calls are journaled. Only the pointer is kept, so it must
    // point to text that outlives the object, as the literals of the two subclasses do.
    const char* name_;
    std::map<AdFormat, FormatState> formats_;
};

class LocalMediationSdk final : public LocalAdSdk<IMediationSdk> {
public:
    LocalMediationSdk() : LocalAdSdk("mediation") {}

    // Neither belongs in the journal.
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}

    void SetHasUserConsent(bool consented) override { Note("consent", ToText(consented)); }
    void HideBanner(const std::string& unitId) override { Note("hide", "banner", {{"unit", unitId}}); }

    void Initialize() override {
        Note("initialize");
        Answer("ads.initialize", [this](const Failure& failure) {
            // The flag is set before the event, so a handler of OnInitialized already sees
            // IsInitialized return true. A failure raises nothing: the flag staying false is its
            // only sign.
            initialized_ = !failure;
            if (initialized_) OnInitialized.Raise();
        });
    }

    bool IsInitialized() const override { return initialized_; }

private:
    bool initialized_ = false;
};

class LocalFloorSdk final : public LocalAdSdk<IFloorSdk> {
public:
    LocalFloorSdk() : LocalAdSdk("floors") {}

    void UseNativeThreadForRevenue() override { Note("nativeRevenueThread"); }

    // A scripted failure is thrown from inside the call here, where the mediation SDK fails
    // silently on a later frame. Both read the same ads.initialize script, so one failure text
    // stops both. Past the throw that text is known to be empty, which is why the answer can
    // ignore its failure argument.
    void Initialize(const FloorSdkSettings& settings) override {
        Note("initialize", settings.appId);
        const std::string failure = CurrentProfile().Text("ads.initialize.failure");
        if (!failure.empty()) throw std::runtime_error(failure);
        Answer("ads.initialize", [this](const Failure&) { OnInitialized.Raise(AssignedGroup()); });
    }

private:
    // No group and a holdout are different results: an unknown text gives an empty optional, while
    // holdout gives a group with both flags false. trial sets only isTrial, and holdout_forced
    // only isForcedHoldout.
    static std::optional<FloorGroup> AssignedGroup() {
        const std::string group = CurrentProfile().Text("ads.floorGroup");
        if (group != "trial" && !group.starts_with("holdout")) return std::nullopt;
        return FloorGroup{.isTrial = group == "trial", .isForcedHoldout = group == "holdout_forced"};
    }
};

class LocalAudienceNetwork final : public IAudienceNetwork {
public:
    void Initialize() override { Record("audienceNetwork", "initialize"); }
};

}  // namespace

std::unique_ptr<IMediationSdk> IMediationSdk::CreateLocal() { return std::make_unique<LocalMediationSdk>(); }
std::unique_ptr<IFloorSdk> IFloorSdk::CreateLocal() { return std::make_unique<LocalFloorSdk>(); }
std::unique_ptr<IAudienceNetwork> IAudienceNetwork::CreateLocal() { return std::make_unique<LocalAudienceNetwork>(); }

}  // namespace mall::sdk
