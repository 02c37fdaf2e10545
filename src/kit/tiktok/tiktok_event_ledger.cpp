/*
 * Stores two install-wide flags, each as a set value under its own key, and saves after every
 * change. The module flag records the off state, so an install with nothing stored counts as
 * switched on.
 */
#include "kit/tiktok/tiktok_event_ledger.h"

namespace mall::kit {
namespace {

constexpr auto kDisabledKey = "zavkit_tt_disabled";
constexpr auto kTutorialSentKey = "zavkit_tt_tutorial_sent";
constexpr auto kSet = "1";

}  // namespace

bool TikTokEventLedger::ModuleEnabled() const { return store_.GetString(kDisabledKey, "") != kSet; }

bool TikTokEventLedger::SetModuleEnabled(bool enabled) {
    // An unchanged state writes nothing and skips the save.
    if (enabled == ModuleEnabled()) return false;
    if (enabled) {
        store_.DeleteKey(kDisabledKey);
    } else {
        store_.SetString(kDisabledKey, kSet);
    }
    store_.Save();
    return true;
}

bool TikTokEventLedger::TutorialSent() const { return store_.GetString(kTutorialSentKey, "") == kSet; }

void TikTokEventLedger::MarkTutorialSent() {
    store_.SetString(kTutorialSentKey, kSet);
    store_.Save();
}

}  // namespace mall::kit
