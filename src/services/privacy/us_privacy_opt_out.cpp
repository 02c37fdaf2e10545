/*
 * Turns the privacy strings stored on the device into one do-not-sell flag and hands it to the SDK
 * behind the current ads service. Resolve takes the first source with an answer: the GPP string,
 * the older US Privacy string, then the state the consent step left behind. Apply catches standard
 * exceptions, so the loading sequence goes on.
 */
#include "services/privacy/us_privacy_opt_out.h"

#include "engine/log.h"
#include "kit/zav_kit.h"
#include "sdk/ad_sdk.h"
#include "sdk/consent.h"
#include "services/privacy/privacy_strings.h"

namespace mall {
namespace {

struct Verdict {
    bool doNotSell;
    // Points at string literals from Resolve; text built at run time would not outlive it.
    std::string_view source;
};

// Empty when absent. Some platforms store a lone section id as a number.
std::string ReadCmpString(std::string_view key) {
    try {
        const sdk::IPrivacyStore& store = sdk::Get<sdk::IPrivacyStore>();
        if (!store.Contains(key)) return "";
        // A stored number 7 becomes "7", the same form as a one-entry list.
        return store.GetString(key).value_or(ToText(store.GetInt(key, 0)));
    } catch (const std::exception& error) {
        Log::Warning("[UsPrivacy] {} unreadable: {}", key, error.what());
        return "";
    }
}

Verdict Resolve(std::string_view gpp, std::string_view gppSid, std::string_view usPrivacy) {
    const privacy_strings::GppAnswer answer = privacy_strings::GppSaleOptOut(gpp, gppSid);
    *UsPrivacyOptOut::LastSkipped = answer.skipped;
    // A clear "did not opt out" counts as an answer too and keeps the older string from being
    // consulted.
    if (answer.optedOut) return {*answer.optedOut, "GPP"};
    if (const auto optedOut = privacy_strings::UsPrivacySaleOptOut(usPrivacy)) return {*optedOut, "IABUSPrivacy"};
    if (*UsPrivacyOptOut::ConsentUnanswered) return {true, "no answer from the consent platform"};
    return {false, "default (no US opt-out stored)"};
}

sdk::IAdSdk& SdkBehind(std::string_view serviceName) {
    if (serviceName == "MaxAds") return sdk::Get<sdk::IMediationSdk>();
    // Also reached with "-", when there is no ads service.
    return sdk::Get<sdk::IFloorSdk>();
}

}  // namespace

void UsPrivacyOptOut::Apply() {
    try {
        const Verdict verdict =
            Resolve(ReadCmpString(GppStringKey), ReadCmpString(GppSidKey), ReadCmpString(UsPrivacyKey));
        const auto* ads = kit::ZavServiceProvider::Find<kit::IAdsService>();
        const std::string_view serviceName = ads ? ads->ServiceName() : "-";
        SdkBehind(serviceName).SetDoNotSell(verdict.doNotSell);

        if (!LastSkipped->empty()) Log::Warning("[UsPrivacy] {}", *LastSkipped);
        Log::Info("[UsPrivacy] SetDoNotSell({}) on {} from {}", ToText(verdict.doNotSell), serviceName, verdict.source);
    } catch (const std::exception& error) {
        Log::Warning("[UsPrivacy] DoNotSell not applied: {}", error.what());
    }
}

}  // namespace mall
