#pragma once

namespace mall::kit {

// Stored as its number.
enum class AdConsentState {
    Unknown = -1,  // no answer yet, or the consent flow did not finish
    Denied = 0,
    Granted = 1,  // given, or not required where the player is
};

}  // namespace mall::kit
