/*
 * Decodes privacy strings that pack six bits into each character and boils them down to one answer
 * about the sale of personal data. GppSaleOptOut cuts the string at '~', lets HeaderSectionIds
 * decode the ids from the first part, and pairs each id with the part at the same place after it.
 * Bits are read through ReadBits, which gives kUnreadable for a foreign character or a read past
 * the end; its callers turn that into no answer or a skipped section.
 */
#include "services/privacy/privacy_strings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall::privacy_strings {
namespace {

constexpr int kBitsPerCharacter = 6;
// Cannot be mistaken for a reading, since the fields and ids decoded here are never negative.
constexpr int kUnreadable = -1;
constexpr int kHeaderType = 3;
constexpr int kOptedOut = 1;
constexpr int kDidNotOptOut = 2;
constexpr std::int64_t kLargestId = std::numeric_limits<int>::max();

// The values are the section ids themselves, counting up from 7 to 12, so the order must stay.
enum UsSection { kNational = 7, kCalifornia, kVirginia, kColorado, kUtah, kConnecticut };

// Where the two-bit SaleOptOut field lies in a section's core segment; -1 for a section without one.
int SaleOptOutOffset(int sectionId) {
    // Counted in bits from the start of the segment, its six-bit version included: 12 is the start
    // of the third character, 14 lies two bits into it.
    switch (sectionId) {
        case kNational: return 18;
        case kUtah: return 14;
        case kCalifornia:
        case kVirginia:
        case kColorado:
        case kConnecticut: return 12;
        default: return -1;
    }
}

int Base64UrlValue(char character) {
    // A character's place is its value: 'A' is 0, 'a' 26, '0' 52 and '_' 63. Padding such as '='
    // is not in the list and makes the field unreadable.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::size_t value = kAlphabet.find(character);
    return value == kAlphabet.npos ? kUnreadable : static_cast<int>(value);
}

// Most significant bit first.
int ReadBits(std::string_view segment, std::size_t offset, std::size_t length) {
    int bits = 0;
    for (std::size_t bit = offset; bit < offset + length; ++bit) {
        const std::size_t index = bit / kBitsPerCharacter;
        const int value = index < segment.size() ? Base64UrlValue(segment[index]) : kUnreadable;
        if (value == kUnreadable) return kUnreadable;
        // Bit 14, for example, is in character 2, whose value is shifted right by 6 - 1 - 2 = 3 to
        // bring that bit to the bottom.
        bits = bits << 1 | (value >> (kBitsPerCharacter - 1 - bit % kBitsPerCharacter) & 1);
    }
    return bits;
}

int ReadBitsAt(std::string_view segment, std::size_t& position, std::size_t length) {
    return ReadBits(segment, std::exchange(position, position + length), length);
}

// Each set bit adds its term of 1, 2, 3, 5, 8...; two set bits in a row end the number.
int ReadFibonacci(std::string_view segment, std::size_t& position) {
    std::int64_t sum = 0;
    std::int64_t term = 1;
    std::int64_t nextTerm = 2;
    // The bits 1011 give 1 + 3 = 4, the last 1 only ending the number. The bound on the term ends
    // a long run of zeros before the sums can overflow.
    for (int previousBit = 0; term <= kLargestId;) {
        const int bit = ReadBitsAt(segment, position, 1);
        if (bit == kUnreadable) break;
        if (bit == 1 && previousBit == 1) return static_cast<int>(sum);  // below the current term, so it fits
        sum += bit * term;
        previousBit = bit;
        term = std::exchange(nextTerm, term + nextTerm);
    }
    return kUnreadable;
}

bool IsApplicable(int sectionId, std::string_view gppSid) {
    return gppSid.empty() || std::ranges::any_of(Split(gppSid, '_'), [sectionId](const std::string& entry) {
               return ParseInt(entry) == sectionId;
           });
}

// An unreadable version is -1 and fails here too, so a garbled segment is skipped before its
// choice is read.
bool IsSupported(int sectionId, int version) { return version == 1 || (sectionId == kNational && version == 2); }

}  // namespace

std::optional<std::vector<int>> HeaderSectionIds(std::string_view header, std::size_t limit) {
    std::size_t position = 0;
    const int type = ReadBitsAt(header, position, 6);
    const int version = ReadBitsAt(header, position, 6);
    const int entries = ReadBitsAt(header, position, 12);
    if (type != kHeaderType || version == kUnreadable || entries == kUnreadable) return std::nullopt;

    std::vector<int> ids;
    std::int64_t last = 0;
    for (int entry = 0; entry < entries; ++entry) {
        // Ids are stored as gaps from the last one: after id 7, a range with gap 1 and span 2 adds
        // 8, 9 and 10. Each read moves the position, so the three must keep this order.
        const int isRange = ReadBitsAt(header, position, 1);
        const int gap = ReadFibonacci(header, position);
        const int span = isRange == 1 ? ReadFibonacci(header, position) : 0;
        const std::int64_t first = last + gap;
        last = first + span;
        // Checked before anything is added, so sums made with kUnreadable are never used. One bad
        // entry rejects the whole header, as later gaps count from it.
        if (isRange == kUnreadable || gap == kUnreadable || span == kUnreadable || last > kLargestId)
            return std::nullopt;
        for (std::int64_t id = first; id <= last && ids.size() < limit; ++id) ids.push_back(static_cast<int>(id));
    }
    return ids;
}

GppAnswer GppSaleOptOut(std::string_view gpp, std::string_view gppSid) {
    const std::vector<std::string> parts = Split(gpp, '~');
    // Limiting the ids to the number of parts after the header keeps parts[index + 1] in range
    // below.
    const auto ids = HeaderSectionIds(parts.front(), parts.size() - 1);
    if (!ids) return {};

    GppAnswer answer;
    for (std::size_t index = 0; index < ids->size(); ++index) {
        const int id = (*ids)[index];
        const int offset = SaleOptOutOffset(id);
        if (offset < 0 || !IsApplicable(id, gppSid)) continue;

        const std::string core = Split(parts[index + 1], '.').front();
        const int version = ReadBits(core, 0, 6);
        if (!IsSupported(id, version)) {
            answer.skipped = Format("GPP section {0} version {1} not supported, skipped", id, version);
            continue;
        }
        const int choice = ReadBits(core, offset, 2);
        // One opt-out outweighs every other section, whatever the order: a 2 followed by a 1 ends
        // as true, and so does a 1 followed by a 2. Other values leave the answer as it was.
        if (choice == kOptedOut) answer.optedOut = true;
        if (choice == kDidNotOptOut && !answer.optedOut.has_value()) answer.optedOut = false;
    }
    return answer;
}

std::optional<bool> UsPrivacySaleOptOut(std::string_view usPrivacy) {
    // The third character holds the choice: "1YNN" gives false, "1YYN" true. Anything but Y or N,
    // in either case, is no answer.
    const std::string choice = usPrivacy.size() < 3 ? "" : ToUpper(usPrivacy.substr(2, 1));
    if (choice != "Y" && choice != "N") return std::nullopt;
    return choice == "Y";
}

}  // namespace mall::privacy_strings
