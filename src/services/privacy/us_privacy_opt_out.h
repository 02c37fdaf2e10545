// Tells the mediation SDK whether the player has opted out of the sale of personal data under a US privacy law.
#pragma once

#include <string>
#include <string_view>

#include "engine/per_run.h"

namespace mall {

struct UsPrivacyOptOut {
    static constexpr std::string_view GppStringKey = "IABGPP_HDR_GppString";
    static constexpr std::string_view GppSidKey = "IABGPP_GppSID";
    static constexpr std::string_view UsPrivacyKey = "IABUSPrivacy_String";

    // The note about a section that the last reading had to pass over; empty if there was none.
    static inline PerRun<std::string> LastSkipped;
    // The consent step gave up waiting for the platform, which has not answered since. With nothing stored on the
    // device, the player is then taken to have opted out.
    static inline PerRun<bool> ConsentUnanswered;

    // Once per loading sequence, after the consent step. A failure is logged, and leaves the SDK as it was.
    static void Apply();
};

}  // namespace mall
