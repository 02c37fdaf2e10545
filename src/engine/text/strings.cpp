/*
 * Cuts, compares, re-cases and encodes UTF-8 text. Work on whole characters, such as trimming
 * white space or changing case, reads them one at a time through NextCharacter, and AppendUtf8
 * writes them back. Splitting, replacing and trimming by a given set work on bytes, which holds
 * for ASCII sets because no byte of a longer UTF-8 sequence is below 0x80. Nothing is kept between
 * calls except the locale that UnicodeRules creates on first use.
 */
#include "engine/text/strings.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <locale>

#include <fmt/format.h>

namespace mall {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kLastSingleUtf16Unit = 0xFFFF;
// The first character that needs 1, 2, 3 and 4 bytes.
constexpr char32_t kFirstOfLength[] = {0, 0x80, 0x800, 0x10000};

// Surrogates, 0xD800 to 0xDFFF, are halves of UTF-16 pairs and no characters. Reading and writing
// both ask here, so neither lets one through.
bool IsScalarValue(char32_t character) {
    return character <= kLastCharacter && (character < 0xD800 || character > 0xDFFF);
}

// The C library's own Unicode tables, which need no installed language.
const std::ctype<wchar_t>& UnicodeRules() {
    // Static, because the facet returned below lives only as long as a locale that holds it.
    static const std::locale unicode("C.UTF-8");
    return std::use_facet<std::ctype<wchar_t>>(unicode);
}

// The length in bytes may change: a malformed byte becomes the three bytes of U+FFFD, so "a\xFF"
// in upper case grows from 2 bytes to 4.
std::string MapCharacters(std::string_view text, auto map) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        AppendUtf8(result, static_cast<char32_t>(map(static_cast<wchar_t>(NextCharacter(text, offset)))));
    }
    return result;
}

bool IsUnreserved(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

}  // namespace

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view kLoneSpaces = U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= U'\t' && character <= U'\r') || (character >= 0x2000 && character <= 0x200A) ||
           kLoneSpaces.find(character) != kLoneSpaces.npos;
}

bool IsBlank(std::string_view text) { return TrimStart(text).empty(); }

std::string Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::string TrimStart(std::string_view text) {
    std::size_t start = 0;
    // `start` follows only after a white character, so it stays in front of the first other one,
    // which `next` has already passed.
    for (std::size_t next = 0; next < text.size() && IsWhiteSpace(NextCharacter(text, next));) start = next;
    return std::string(text.substr(start));
}

std::string TrimEnd(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t next = 0; next < text.size();) {
        // Reads forward and remembers where the last character that is not white ended: for "a b "
        // that is 1, then 3, which leaves "a b".
        if (!IsWhiteSpace(NextCharacter(text, next))) length = next;
    }
    return std::string(text.substr(0, length));
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // When every byte is in the set the search gives npos, which substr would throw on; the
    // minimum turns it into an empty result.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(0, last == text.npos ? 0 : last + 1));
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return SplitAny(text, {&separator, 1}, empty);
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    std::vector<std::string> pieces;
    // `<=` lets a separator at the very end give a last empty piece: "a," yields "a" at 0 and ""
    // at 2.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t stop = std::min(text.find_first_of(separators, start), text.size());
        if (stop > start || empty == EmptyPieces::Keep) pieces.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, so the text is then returned unchanged.
    while (!from.empty()) {
        const std::size_t found = text.find(from);
        if (found == text.npos) break;
        result.append(text.substr(0, found)).append(to);
        // What was put in is not searched again: "aaa" with "aa" replaced by "a" gives "aa".
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, [&rules = UnicodeRules()](wchar_t character) { return rules.toupper(character); });
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, [&rules = UnicodeRules()](wchar_t character) { return rules.tolower(character); });
}

// Malformed bytes all turn into U+FFFD here, so two texts that differ only in such bytes compare
// equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToUpper(a) == ToUpper(b); }

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return ToUpper(text).starts_with(ToUpper(prefix));
}

bool ContainsIgnoreCase(std::string_view text, std::string_view piece) {
    return Contains(ToUpper(text), ToUpper(piece));
}

bool IsLetterOrDigit(char32_t character) {
    return UnicodeRules().is(std::ctype_base::alnum, static_cast<wchar_t>(character));
}

// The count of leading one bits gives the length: 0 for ASCII, 2 to 4 for a longer sequence; 1 is
// a stray trailing byte. On failure `offset` has passed the lead byte alone, so the bytes after it
// are read anew and a loop still moves on.
char32_t NextCharacter(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return lead;
    if (length == 1 || length > 4 || offset + length - 1 > text.size()) return kReplacementCharacter;

    // The mask leaves the payload of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
    // gives U+00E9.
    char32_t character = lead & (0x7F >> length);
    for (const char byte : text.substr(offset, length - 1)) {
        if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
        character = character << 6 | (byte & 0x3F);
    }
    // Refuses a character spelled longer than it needs: C0 80 would decode to 0, below the 0x80 at
    // which two bytes begin.
    if (character < kFirstOfLength[length - 1] || !IsScalarValue(character)) return kReplacementCharacter;
    offset += length - 1;
    return character;
}

void AppendUtf8(std::string& text, char32_t character) {
    constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    if (!IsScalarValue(character)) character = kReplacementCharacter;
    // The index of the last entry not above the character is the number of trailing bytes. U+20AC
    // lies between 0x800 and 0x10000, so it is 2, and the bytes are E2 82 AC.
    auto trailing = std::ranges::upper_bound(kFirstOfLength, character) - kFirstOfLength - 1;
    text += static_cast<char>(kLeadBits[trailing] | character >> 6 * trailing);
    while (trailing-- > 0) text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3F));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (std::size_t offset = 0; offset < text.size();) characters += NextCharacter(text, offset);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) AppendUtf8(text, character);
    return text;
}

std::size_t CharacterCount(std::string_view text) { return DecodeUtf8(text).size(); }

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char32_t character : DecodeUtf8(text)) length += character > kLastSingleUtf16Unit ? 2 : 1;
    return length;
}

std::string Truncate(std::string_view text, std::size_t count) {
    std::size_t length = 0;
    // Only moves `length` over whole characters, so the cut never splits one, and malformed bytes
    // are kept as they were.
    for (; count > 0 && length < text.size(); --count) NextCharacter(text, length);
    return std::string(text.substr(0, length));
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        // Without the cast a byte from 0x80 up would print as a negative number where char is
        // signed.
        encoded += IsUnreserved(byte) ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    constexpr std::size_t kEscapeLength = 3;
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read: in "%4G" the parse stops early, so the '%' is copied and
        // reading goes on at the '4'. Decoded bytes are not looked at again, so "%2541" gives
        // "%41".
        const bool isEscape =
            text.size() >= kEscapeLength && text.front() == '%' &&
            std::from_chars(text.data() + 1, text.data() + kEscapeLength, byte, 16).ptr == text.data() + kEscapeLength;
        decoded += isEscape ? static_cast<char>(byte) : text.front();
        text.remove_prefix(isEscape ? kEscapeLength : 1);
    }
    return decoded;
}

}  // namespace mall
