/*
 * Decides whether an ad ladder is usable at all: one rung with a non-blank id, in one of the four
 * lists, is enough.
 */
#include "kit/config/zav_kit_config.h"

#include <algorithm>

#include "engine/text/strings.h"

namespace mall::kit {

bool AdLadderConfig::HasRung(const std::vector<AdLadderRung>& rungs) {
    return std::ranges::any_of(rungs, [](const AdLadderRung& rung) { return !IsBlank(rung.id); });
}

bool AdLadderConfig::HasAnyRung() const {
    return HasRung(androidInterstitial) || HasRung(iosInterstitial) || HasRung(androidRewarded) || HasRung(iosRewarded);
}

}  // namespace mall::kit
