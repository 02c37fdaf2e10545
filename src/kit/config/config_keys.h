// The JSON keys of each configuration record, in the order they are written. Reading and writing both walk these lists.
#pragma once

#include "kit/config/zav_kit_config.h"

namespace mall::kit {

void ForEachKey(AdLadderRung& record, auto&& visit) {
    visit("id", record.id);
    visit("floor", record.floor);
}

void ForEachKey(AdLadderConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("androidInterstitial", record.androidInterstitial);
    visit("iosInterstitial", record.iosInterstitial);
    visit("androidRewarded", record.androidRewarded);
    visit("iosRewarded", record.iosRewarded);
    visit("windowUp", record.windowUp);
    visit("windowDown", record.windowDown);
    visit("rungTimeoutSeconds", record.rungTimeoutSeconds);
    visit("backoffMaxSeconds", record.backoffMaxSeconds);
    visit("anchorHistory", record.anchorHistory);
    visit("startFloor", record.startFloor);
    visit("minSystemMemoryMb", record.minSystemMemoryMb);
}

void ForEachKey(AdsConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("maxSdkKey", record.maxSdkKey);
    visit("mediation", record.mediation);
    visit("meticaApiKey", record.meticaApiKey);
    visit("meticaAndroidAppId", record.meticaAndroidAppId);
    visit("meticaIosAppId", record.meticaIosAppId);
    visit("androidBannerId", record.androidBannerId);
    visit("androidInterstitialId", record.androidInterstitialId);
    visit("androidRewardedId", record.androidRewardedId);
    visit("androidAppOpenId", record.androidAppOpenId);
    visit("iosBannerId", record.iosBannerId);
    visit("iosInterstitialId", record.iosInterstitialId);
    visit("iosRewardedId", record.iosRewardedId);
    visit("iosAppOpenId", record.iosAppOpenId);
    visit("admobAndroidAppId", record.admobAndroidAppId);
    visit("admobIosAppId", record.admobIosAppId);
    visit("manualInterstitial", record.manualInterstitial);
    visit("veryFirstInterDelay", record.veryFirstInterDelay);
    visit("firstInterDelay", record.firstInterDelay);
    visit("interFrequency", record.interFrequency);
    visit("interRewardedGap", record.interRewardedGap);
    visit("firstInterDelayed", record.firstInterDelayed);
    visit("showAppOpenAds", record.showAppOpenAds);
    visit("rewardedBidEcpmThreshold", record.rewardedBidEcpmThreshold);
    visit("ladder", record.ladder);
    visit("rewardedFallbackToInterstitial", record.rewardedFallbackToInterstitial);
    visit("rewardedPreferHigherEcpmInterstitial", record.rewardedPreferHigherEcpmInterstitial);
    visit("crossFormatMarginPct", record.crossFormatMarginPct);
    visit("sendAppLovinEvents", record.sendAppLovinEvents);
    visit("sendAppLovinAdEvents", record.sendAppLovinAdEvents);
    visit("appLovinResourceFlushSeconds", record.appLovinResourceFlushSeconds);
}

void ForEachKey(AnalyticsConfig& record, auto&& visit) {
    visit("enableFirebase", record.enableFirebase);
    visit("enableGameAnalytics", record.enableGameAnalytics);
    visit("enableFacebook", record.enableFacebook);
    visit("gameAnalyticsGameKeyAndroid", record.gameAnalyticsGameKeyAndroid);
    visit("gameAnalyticsSecretKeyAndroid", record.gameAnalyticsSecretKeyAndroid);
    visit("gameAnalyticsGameKeyIOS", record.gameAnalyticsGameKeyIOS);
    visit("gameAnalyticsSecretKeyIOS", record.gameAnalyticsSecretKeyIOS);
}

void ForEachKey(AttributionConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("adjustAppToken", record.adjustAppToken);
    visit("productionMode", record.productionMode);
    visit("iosAttConsentWaitingSeconds", record.iosAttConsentWaitingSeconds);
    visit("waitTimeoutSeconds", record.waitTimeoutSeconds);
    visit("organicSettleSeconds", record.organicSettleSeconds);
    visit("gateFirstRemoteConfigFetch", record.gateFirstRemoteConfigFetch);
    visit("writeAdgroupUserProperty", record.writeAdgroupUserProperty);
    visit("interAllToken", record.interAllToken);
    visit("rvAllToken", record.rvAllToken);
    visit("levelStartedToken", record.levelStartedToken);
    visit("levelFinishedToken", record.levelFinishedToken);
    visit("levelFailedToken", record.levelFailedToken);
}

void ForEachKey(FirebaseProjectConfig& record, auto&& visit) {
    visit("projectId", record.projectId);
    visit("projectNumber", record.projectNumber);
    visit("storageBucket", record.storageBucket);
    visit("androidApiKey", record.androidApiKey);
    visit("androidAppId", record.androidAppId);
    visit("androidPackageName", record.androidPackageName);
    visit("iosApiKey", record.iosApiKey);
    visit("iosAppId", record.iosAppId);
    visit("iosBundleId", record.iosBundleId);
}

void ForEachKey(RemoteConfigConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("useDefaultsInEditor", record.useDefaultsInEditor);
}

void ForEachKey(FacebookConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("appId", record.appId);
    visit("clientToken", record.clientToken);
    visit("appLabel", record.appLabel);
    visit("sendStandardEvents", record.sendStandardEvents);
}

void ForEachKey(ConsentConfig& record, auto&& visit) {
    visit("showGDPR", record.showGDPR);
    visit("requestATT", record.requestATT);
    visit("includeNotifications", record.includeNotifications);
}

void ForEachKey(EcpmConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("minImpressions", record.minImpressions);
    visit("windowDays", record.windowDays);
    visit("formats", record.formats);
    visit("livePropertyName", record.livePropertyName);
    visit("cohortPropertyName", record.cohortPropertyName);
    visit("firstInter", record.firstInter);
    visit("firstRevenueGroupingThreshold", record.firstRevenueGroupingThreshold);
    visit("thresholdUnit", record.thresholdUnit);
    visit("level", record.level);
    visit("levelHistorySize", record.levelHistorySize);
    visit("levelThresholds", record.levelThresholds);
    visit("interCheckpoints", record.interCheckpoints);
    visit("revenueTiers", record.revenueTiers);
}

void ForEachKey(SegmentConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("appKey", record.appKey);
    visit("collectUrl", record.collectUrl);
    visit("segmentUrl", record.segmentUrl);
    visit("resolveDelaySeconds", record.resolveDelaySeconds);
    visit("maxAttempts", record.maxAttempts);
    visit("maxTotalSeconds", record.maxTotalSeconds);
    visit("timeoutSeconds", record.timeoutSeconds);
    visit("requireConsent", record.requireConsent);
    visit("editorNetwork", record.editorNetwork);
}

void ForEachKey(TikTokConfig& record, auto&& visit) {
    visit("enabled", record.enabled);
    visit("androidOverride", record.androidOverride);
    visit("androidEnabled", record.androidEnabled);
    visit("iosOverride", record.iosOverride);
    visit("iosEnabled", record.iosEnabled);
    visit("androidTikTokAppId", record.androidTikTokAppId);
    visit("androidAppSecret", record.androidAppSecret);
    visit("androidAppId", record.androidAppId);
    visit("iosTikTokAppId", record.iosTikTokAppId);
    visit("iosAppSecret", record.iosAppSecret);
    visit("iosAppId", record.iosAppId);
    visit("iosSkanSupport", record.iosSkanSupport);
    visit("requireAdConsent", record.requireAdConsent);
    visit("sendAchieveLevel", record.sendAchieveLevel);
    visit("sendCompleteTutorial", record.sendCompleteTutorial);
    visit("sendAdRevenue", record.sendAdRevenue);
    visit("remoteEnabledKey", record.remoteEnabledKey);
    visit("remoteAdRevenueKey", record.remoteAdRevenueKey);
    visit("editorOpenGate", record.editorOpenGate);
}

void ForEachKey(ZavKitConfig& record, auto&& visit) {
    visit("ads", record.ads);
    visit("analytics", record.analytics);
    visit("attribution", record.attribution);
    visit("firebaseProject", record.firebaseProject);
    visit("remoteConfig", record.remoteConfig);
    visit("facebook", record.facebook);
    visit("consent", record.consent);
    visit("ecpm", record.ecpm);
    visit("segment", record.segment);
    visit("tiktok", record.tiktok);
}

}  // namespace mall::kit
