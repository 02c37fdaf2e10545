// Reads the IAB privacy strings that a consent platform leaves on the device. They come from outside the game, so
// anything malformed reads as "no answer".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mall::privacy_strings {

struct GppAnswer {
    std::optional<bool> optedOut;
    std::string skipped;  // says which section was passed over for its version, if any was
};

// Whether any applicable US section of a Global Privacy Platform string opts out of the sale of personal data.
// `gppSid` lists the applicable sections, as in "7_8"; empty means all of them.
GppAnswer GppSaleOptOut(std::string_view gpp, std::string_view gppSid);

// The same question for the older US Privacy string, such as "1YNN".
std::optional<bool> UsPrivacySaleOptOut(std::string_view usPrivacy);

// The ids of the sections that follow a GPP header, in order, up to `limit` of them: a few characters of header can
// name a range of billions.
std::optional<std::vector<int>> HeaderSectionIds(std::string_view header, std::size_t limit);

}  // namespace mall::privacy_strings
