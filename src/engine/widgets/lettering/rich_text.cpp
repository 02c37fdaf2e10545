/*
 * Walks the text once from the front, taking either a tag or one character at each step. A style
 * tag changes the open colours, sizes or bold depth, and a character is stored with the style that
 * these give at that moment. Each kind of tag has its own state, so tags of different kinds may
 * close in any order.
 */
#include "engine/widgets/lettering/rich_text.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/text/strings.h"
#include "engine/widgets/lettering/font.h"

namespace mall {
namespace {

constexpr char32_t kUnknown = U'?';
constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr float kLargestTagSize = 2000;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"white", "#FFFFFF"}, {"black", "#000000"},  {"red", "#FF5151"},    {"green", "#52E03C"},
    {"blue", "#3FA9FF"},  {"yellow", "#FFD83D"}, {"orange", "#FF9A2E"}, {"purple", "#B765FF"},
};

// Takes one character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    std::size_t length = 0;
    const char32_t character = NextCharacter(text, length);
    text.remove_prefix(length);
    return character;
}

char32_t PeekCharacter(std::string_view text) { return text.empty() ? 0 : TakeCharacter(text); }

// Takes what still belongs to the emoji just read: selectors, skin tones and joined emoji.
void TakeEmojiTail(std::string_view& text) {
    for (;;) {
        char32_t next = PeekCharacter(text);
        bool isSkinTone = next >= 0x1F3FB && next <= 0x1F3FF;
        if (next != kJoiner && next != kEmojiSelector && !isSkinTone) return;
        TakeCharacter(text);
        // A joiner binds the next character whatever it is, so a family of several people stays
        // one emoji.
        if (next == kJoiner && !text.empty()) TakeCharacter(text);
    }
}

std::optional<Color> ParseColor(std::string_view text) {
    for (auto [name, hex] : kColorNames) {
        if (text == name) text = hex;
    }
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
    std::uint32_t rgba = 0;
    if (std::from_chars(text.begin() + 1, text.end(), rgba, 16).ptr != text.end()) return {};
    // #FF5151 becomes 0xFF5151FF, so that both forms carry their opacity in the last byte.
    if (text.size() == 7) rgba = rgba << 8 | 0xFF;
    return Color::Hex(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255);
}

class Parser {
public:
    Parser(std::string_view text, bool readTags) : rest_(text) {
        while (!rest_.empty()) {
            // Where no tag is recognised, only the '<' is taken as a character, so a proper tag
            // right after a stray '<' is still read.
            if (!readTags || !TakeTag()) TakeGlyph();
        }
    }

    std::vector<StyledCharacter> characters;

private:
    struct Size {
        float value;
        bool isRelative;
    };

    void TakeGlyph() {
        const char* start = rest_.data();
        char32_t character = TakeCharacter(rest_);
        // A selector after a character asks for its colour picture even if the letter typeface has
        // it; printable ASCII stays a letter, and its selector is dropped on the next step.
        bool asksForEmoji = PeekCharacter(rest_) == kEmojiSelector;
        if (character == U'\n' || (character >= U' ' && character <= U'~')) {
            Add(character);
        } else if (character < U' ' || character == kEmojiSelector) {
            if (character == U'\t') Add(U' ');
        } else if ((asksForEmoji || !font::HasLetter(character)) && font::HasEmoji(character)) {
            TakeEmojiTail(rest_);
            // Both pointers lie in the same text, so this copies the whole sequence just taken.
            Add(0, std::string(start, rest_.data()));
        } else {
            Add(font::HasLetter(character) ? character : kUnknown);
        }
    }

    void Add(char32_t letter, std::string emoji = {}) {
        CharacterStyle style{.bold = boldDepth_ > 0};
        if (!colors_.empty()) style.color = colors_.back();
        // Only the innermost size counts: 50% inside a fixed 40 is half the font size, not 20.
        if (!sizes_.empty() && sizes_.back().isRelative) style.relativeSize = sizes_.back().value / 100;
        if (!sizes_.empty() && !sizes_.back().isRelative) style.fixedSize = sizes_.back().value;
        characters.push_back({letter, std::move(emoji), style});
    }

    bool TakeTag() {
        if (rest_.front() != '<') return false;
        std::size_t end = rest_.find('>');
        if (end == std::string_view::npos || !ApplyTag(rest_.substr(1, end - 1))) return false;
        rest_.remove_prefix(end + 1);
        return true;
    }

    bool ApplyTag(std::string_view tag) {
        // Without a '=' find gives npos, and npos + 1 wraps to 0; the value is then the whole tag,
        // which the branches that follow the two prefixes don't read.
        std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag.starts_with("color=")) return OpenColor(value);
        if (tag.starts_with("size=")) return OpenSize(value);

        if (tag == "br") {
            Add(U'\n');
        } else if (tag == "b") {
            ++boldDepth_;
        } else if (tag == "/b") {
            // A stray closing tag changes nothing but is still consumed.
            if (boldDepth_ > 0) --boldDepth_;
        } else if (tag == "/color") {
            if (!colors_.empty()) colors_.pop_back();
        } else if (tag == "/size") {
            if (!sizes_.empty()) sizes_.pop_back();
        } else {
            return false;
        }
        return true;
    }

    bool OpenColor(std::string_view value) {
        std::optional<Color> color = ParseColor(value);
        if (color) colors_.push_back(*color);
        return color.has_value();
    }

    bool OpenSize(std::string_view value) {
        Size size{0, value.ends_with('%')};
        if (size.isRelative) value.remove_suffix(1);
        bool isNumber = std::from_chars(value.begin(), value.end(), size.value).ptr == value.end();
        // An empty or overflowing number leaves the value at 0, so the lower limit rejects it as
        // well.
        bool isValid = isNumber && size.value > 0 && size.value <= kLargestTagSize;
        if (isValid) sizes_.push_back(size);
        return isValid;
    }

    std::string_view rest_;
    std::vector<Color> colors_;
    std::vector<Size> sizes_;
    // A count, so that closing an inner bold tag leaves the outer one in force.
    int boldDepth_ = 0;
};

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, bool readTags) {
    return Parser(text, readTags).characters;
}

}  // namespace mall
