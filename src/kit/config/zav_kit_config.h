// The kit's configuration: one record per module, read once at start-up. A field's name is its key in the JSON form,
// and an empty text means "not set".
#pragma once

#include <string>
#include <vector>

namespace mall::kit {

// A rung built without values has an empty id, so it takes a place in its list but does not count
// as a rung.
struct AdLadderRung {
    std::string id;
    float floor = 0;  // eCPM in US dollars

    // Compares id and floor field by field, the floor exactly. It also lets whole rung lists be
    // compared with ==.
    bool operator==(const AdLadderRung&) const = default;
};

// `enabled` and the four lists are independent: a ladder can be enabled and still have no rung, or
// have rungs and be disabled.
struct AdLadderConfig {
    bool enabled = false;
    std::vector<AdLadderRung> androidInterstitial;
    std::vector<AdLadderRung> iosInterstitial;
    std::vector<AdLadderRung> androidRewarded;
    std::vector<AdLadderRung> iosRewarded;
    int windowUp = 2;
    int windowDown = 2;
    float rungTimeoutSeconds = 30;
    float backoffMaxSeconds = 64;
    int anchorHistory = 3;
    float startFloor = 0;
    int minSystemMemoryMb = 0;  // 0: no limit

    // A rung with a blank id does not count.
    static bool HasRung(const std::vector<AdLadderRung>& rungs);
    // Looks at the lists alone and not at `enabled`. One usable rung on either platform, for
    // either format, makes it true, so it does not show that a given platform or format has one;
    // HasRung on that list does.
    bool HasAnyRung() const;
};

// The order of fields matters here and in the other records that CreateDefault fills by name,
// because C++ wants designated initializers in declaration order. A new field can go anywhere, but
// moving iosInterstitialId above androidRewardedId means changing CreateDefault too.
struct AdsConfig {
    bool enabled = true;
    std::string maxSdkKey;
    std::string mediation = "max";
    std::string meticaApiKey;
    std::string meticaAndroidAppId;
    std::string meticaIosAppId;
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    std::string androidAppOpenId;
    std::string iosBannerId;
    std::string iosInterstitialId;
    std::string iosRewardedId;
    std::string iosAppOpenId;
    std::string admobAndroidAppId;
    std::string admobIosAppId;
    bool manualInterstitial = false;
    float veryFirstInterDelay = 180;
    float firstInterDelay = 120;
    float interFrequency = 90;
    float interRewardedGap = 45;
    bool firstInterDelayed = false;
    bool showAppOpenAds = false;
    float rewardedBidEcpmThreshold = 0;
    // A record within a record, so in JSON it is an object inside the "ads" object.
    AdLadderConfig ladder;
    bool rewardedFallbackToInterstitial = false;
    bool rewardedPreferHigherEcpmInterstitial = false;
    float crossFormatMarginPct = 100;
    bool sendAppLovinEvents = false;
    bool sendAppLovinAdEvents = false;
    float appLovinResourceFlushSeconds = 60;
};

// The switches start on while the keys start empty, so a switch that is on does not mean that its
// keys have been filled in.
struct AnalyticsConfig {
    bool enableFirebase = true;
    bool enableGameAnalytics = true;
    bool enableFacebook = true;
    std::string gameAnalyticsGameKeyAndroid;
    std::string gameAnalyticsSecretKeyAndroid;
    std::string gameAnalyticsGameKeyIOS;
    std::string gameAnalyticsSecretKeyIOS;
};

struct AttributionConfig {
    bool enabled = true;
    std::string adjustAppToken;
    bool productionMode = true;
    int iosAttConsentWaitingSeconds = 0;
    float waitTimeoutSeconds = 6;
    float organicSettleSeconds = 900;
    bool gateFirstRemoteConfigFetch = false;
    bool writeAdgroupUserProperty = true;
    std::string interAllToken;
    std::string rvAllToken;
    std::string levelStartedToken;
    // The name is also the JSON key. A text that uses "levelCompletedToken" instead leaves this
    // field empty, and FromJson logs an error about it.
    std::string levelFinishedToken;
    std::string levelFailedToken;
};

// For the build's platform files; nothing reads it at run time.
struct FirebaseProjectConfig {
    // The first three fields serve both platforms, and the rest are split by platform.
    // CreateDefault gives each field of this record a placeholder.
    std::string projectId;
    std::string projectNumber;
    std::string storageBucket;
    std::string androidApiKey;
    std::string androidAppId;
    std::string androidPackageName;
    std::string iosApiKey;
    std::string iosAppId;
    std::string iosBundleId;
};

struct RemoteConfigConfig {
    bool enabled = true;
    bool useDefaultsInEditor = false;
};

struct FacebookConfig {
    bool enabled = true;
    std::string appId;
    std::string clientToken;
    std::string appLabel;
    bool sendStandardEvents = true;
};

struct ConsentConfig {
    bool showGDPR = true;
    bool requestATT = true;
    // HandleRegulations takes a flag of the same name; when that is true, the notification request
    // comes before the consent flow.
    bool includeNotifications = false;
};

struct EcpmConfig {
    bool enabled = false;
    int minImpressions = 5;
    float windowDays = 3;
    // Several formats in one comma-separated text, not a JSON array like the lists further down.
    std::string formats = "interstitial,rewarded";
    std::string livePropertyName = "ecpm";
    std::string cohortPropertyName = "ecpm_cohort";
    bool firstInter = true;
    double firstRevenueGroupingThreshold = 0;
    std::string thresholdUnit = "ecpm";
    bool level = true;
    int levelHistorySize = 3;
    // The one list here with a default content. An array in the JSON replaces it as a whole and is
    // not merged into it.
    std::vector<double> levelThresholds = {5, 24};
    std::vector<int> interCheckpoints;
    std::vector<double> revenueTiers;
};

struct SegmentConfig {
    bool enabled = false;
    std::string appKey;
    std::string collectUrl = "https://collect.zavkit.invalid";
    std::string segmentUrl = "https://segment.zavkit.invalid";
    float resolveDelaySeconds = 15;
    int maxAttempts = 3;
    float maxTotalSeconds = 60;
    float timeoutSeconds = 3;
    bool requireConsent = true;
    bool editorNetwork = false;
};

struct TikTokConfig {
    bool enabled = false;
    // Each platform has a pair: the Override flag says whether the platform's own Enabled flag
    // counts. While the override is false, the Enabled flag beside it has no effect.
    bool androidOverride = false;
    bool androidEnabled = false;
    bool iosOverride = false;
    bool iosEnabled = false;
    std::string androidTikTokAppId;
    std::string androidAppSecret;
    std::string androidAppId;
    std::string iosTikTokAppId;
    std::string iosAppSecret;
    std::string iosAppId;
    bool iosSkanSupport = false;
    bool requireAdConsent = true;
    bool sendAchieveLevel = true;
    bool sendCompleteTutorial = true;
    bool sendAdRevenue = true;
    std::string remoteEnabledKey = "tiktok_enabled";
    std::string remoteAdRevenueKey = "tiktok_ad_revenue_enabled";
    bool editorOpenGate = true;

    // With enabled = true, androidOverride = true and androidEnabled = false the result is false;
    // set androidOverride to false and it is true again, whatever androidEnabled holds.
    bool IsEnabledOnAndroid() const { return androidOverride ? androidEnabled : enabled; }
    bool IsEnabledOnIos() const { return iosOverride ? iosEnabled : enabled; }
};

// Must stay an aggregate, without constructors of its own, since CreateDefault builds it with
// designated initializers. The sections are held by value, so copying a config gives an
// independent one.
struct ZavKitConfig {
    bool enableDebugLogs = true;  // in JSON, a key of the section "general"
    AdsConfig ads;
    AnalyticsConfig analytics;
    AttributionConfig attribution;
    FirebaseProjectConfig firebaseProject;
    RemoteConfigConfig remoteConfig;
    FacebookConfig facebook;
    ConsentConfig consent;
    EcpmConfig ecpm;
    SegmentConfig segment;
    TikTokConfig tiktok;
};

}  // namespace mall::kit
