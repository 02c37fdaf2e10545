#include "kit/runtime/zav_mini_json.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall::kit {
namespace {

// The letter at each index of the one stands, after a backslash, for the character at that index of the other.
constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
constexpr std::string_view kEscapedCharacters = "\"\\\b\f\n\r\t";

constexpr std::string_view kNumberCharacters = "0123456789.eE+-";
constexpr std::string_view kBadNumber = "Input string was not in a correct format.";
constexpr std::size_t kHexDigits = 4;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::size_t kIndentWidth = 4;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::optional<char32_t> ParseUnit(std::string_view digits) {
    unsigned unit = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
    if (error != std::errc() || end != digits.data() + kHexDigits) return std::nullopt;
    return unit;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Json ReadDocument() {
        Json value = ReadValue(0);
        SkipWhiteSpace();
        if (!AtEnd()) Fail("Trailing characters after JSON value");
        return value;
    }

private:
    Json ReadValue(int depth) {
        SkipWhiteSpace();
        if (AtEnd()) Fail("Unexpected end of JSON");
        const char first = text_[offset_];
        switch (first) {
            case '"': return ReadString();
            case '{': return ReadObject(Deeper(depth));
            case '[': return ReadArray(Deeper(depth));
            case 't': return ReadWord("true", true);
            case 'f': return ReadWord("false", false);
            case 'n': return ReadWord("null", {});
            default: break;
        }
        if (first == '-' || (first >= '0' && first <= '9')) return ReadNumber();
        FailHere(Format("Unexpected character '{0}'", CurrentCharacter()));
    }

    Json ReadObject(int depth) {
        Json::Object members;
        std::unordered_map<std::string, std::size_t> places;
        ++offset_;
        if (Take('}')) return members;
        do {
            std::string key = ReadKey();
            const auto [place, isNew] = places.try_emplace(key, members.size());
            if (isNew) members.emplace_back(std::move(key), Json());
            members[place->second].second = ReadValue(depth);
        } while (TakeSeparator('}', "Unterminated object"));
        return members;
    }

    std::string ReadKey() {
        SkipWhiteSpace();
        if (!Rest().starts_with('"')) FailHere("Expected key");
        std::string key = ReadString();
        if (!Take(':')) FailHere("Expected ':'");
        return key;
    }

    Json ReadArray(int depth) {
        Json::Array items;
        ++offset_;
        if (Take(']')) return items;
        do {
            items.push_back(ReadValue(depth));
        } while (TakeSeparator(']', "Unterminated array"));
        return items;
    }

    // True after a comma, false after the closing bracket.
    bool TakeSeparator(char closing, std::string_view unterminated) {
        if (Take(',')) return true;
        if (Take(closing)) return false;
        if (AtEnd()) Fail(unterminated);
        FailHere(Format("Expected ',' or '{0}'", closing));
    }

    std::string ReadString() {
        std::string value;
        ++offset_;
        while (!AtEnd()) {
            const char character = text_[offset_++];
            if (character == '"') return value;
            if (character == '\\') {
                AppendUtf8(value, ReadEscape());
            } else {
                value += character;
            }
        }
        Fail("Unterminated string");
    }

    char32_t ReadEscape() {
        if (AtEnd()) Fail("Unterminated escape");
        const char letter = text_[offset_];
        const std::size_t known = kEscapeLetters.find(letter);
        if (known == std::string_view::npos && letter != '/' && letter != 'u') {
            Fail(Format("Bad escape '\\{0}'", CurrentCharacter()));
        }
        ++offset_;
        if (letter == 'u') return ReadCodePoint();
        return letter == '/' ? U'/' : static_cast<char32_t>(kEscapedCharacters[known]);
    }

    // UTF-8 cannot hold half of a surrogate pair, so a lone half reads as the replacement character.
    char32_t ReadCodePoint() {
        if (Rest().size() < kHexDigits) Fail("Bad \\u escape");
        const std::optional<char32_t> unit = ParseUnit(Rest().substr(0, kHexDigits));
        if (!unit) Fail(kBadNumber);
        offset_ += kHexDigits;
        if (!IsHighSurrogate(*unit)) return IsLowSurrogate(*unit) ? kReplacementCharacter : *unit;

        const char32_t low = Rest().starts_with("\\u") ? ParseUnit(Rest().substr(2, kHexDigits)).value_or(0) : 0;
        if (!IsLowSurrogate(low)) return kReplacementCharacter;
        offset_ += 2 + kHexDigits;
        return 0x10000 + ((*unit - 0xD800) << 10) + (low - 0xDC00);
    }

    Json ReadNumber() {
        const std::string_view number = Rest().substr(0, Rest().find_first_not_of(kNumberCharacters));
        offset_ += number.size();
        if (const auto whole = ParseLong(number)) return *whole;
        if (const auto real = ParseDouble(number)) return *real;
        Fail(kBadNumber);
    }

    Json ReadWord(std::string_view word, Json value) {
        if (!Rest().starts_with(word)) FailHere(Format("Expected '{0}'", word));
        offset_ += word.size();
        return value;
    }

    int Deeper(int depth) const {
        if (depth == ZavMiniJson::kMaxDepth) FailHere("JSON nested too deeply");
        return depth + 1;
    }

    // Steps over white space, and then over the character if it comes next.
    bool Take(char character) {
        SkipWhiteSpace();
        if (!Rest().starts_with(character)) return false;
        ++offset_;
        return true;
    }

    void SkipWhiteSpace() {
        for (std::size_t next = offset_; !AtEnd() && IsWhiteSpace(NextCharacter(text_, next));) offset_ = next;
    }

    bool AtEnd() const { return offset_ >= text_.size(); }
    std::string_view Rest() const { return text_.substr(offset_); }
    std::string CurrentCharacter() const { return Truncate(Rest(), 1); }

    [[noreturn]] static void Fail(std::string_view message) { throw JsonFormatError(std::string(message)); }
    [[noreturn]] void FailHere(std::string_view message) const {
        Fail(Format("{0} at {1}", message, Utf16Length(text_.substr(0, offset_))));
    }

    std::string_view text_;
    std::size_t offset_ = 0;
};

class Writer {
public:
    explicit Writer(bool indented) : indented_(indented) {}

    std::string WriteDocument(const Json& value) && {
        WriteValue(value);
        return std::move(text_);
    }

private:
    void WriteValue(const Json& value) {
        if (value.IsObject()) {
            WriteAll('{', value.Members(), '}');
        } else if (value.IsArray()) {
            WriteAll('[', value.Items(), ']');
        } else if (value.IsString()) {
            WriteQuoted(value.AsString());
        } else if (value.IsBool()) {
            text_ += value.AsBool() ? "true" : "false";
        } else if (value.IsNumber()) {
            text_ += value.IsInteger() ? ToText(value.AsLong()) : ToText(value.AsDouble());
        } else {
            text_ += "null";
        }
    }

    void WriteValue(const Json::Member& member) {
        WriteQuoted(member.first);
        text_ += indented_ ? ": " : ":";
        WriteValue(member.second);
    }

    template <class Element>
    void WriteAll(char opening, const std::vector<Element>& elements, char closing) {
        text_ += opening;
        ++depth_;
        for (const Element& element : elements) {
            if (&element != elements.data()) text_ += ',';
            BreakLine();
            WriteValue(element);
        }
        --depth_;
        if (!elements.empty()) BreakLine();
        text_ += closing;
    }

    void WriteQuoted(std::string_view value) {
        text_ += '"';
        for (const char character : value) {
            if (const std::size_t known = kEscapedCharacters.find(character); known != std::string_view::npos) {
                text_ += {'\\', kEscapeLetters[known]};
            } else if (static_cast<unsigned char>(character) < 0x20) {
                text_ += fmt::format("\\u{:04x}", static_cast<int>(character));
            } else {
                text_ += character;
            }
        }
        text_ += '"';
    }

    void BreakLine() {
        if (indented_) text_.append(1, '\n').append(depth_ * kIndentWidth, ' ');
    }

    bool indented_;
    std::size_t depth_ = 0;
    std::string text_;
};

}  // namespace

Json ZavMiniJson::Parse(std::string_view text) { return text.empty() ? Json() : Reader(text).ReadDocument(); }

Json ZavMiniJson::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonFormatError&) {
        return {};
    }
}

std::string ZavMiniJson::Serialize(const Json& value) { return Writer(false).WriteDocument(value); }

std::string ZavMiniJson::SerializeIndented(const Json& value) { return Writer(true).WriteDocument(value); }

}  // namespace mall::kit
