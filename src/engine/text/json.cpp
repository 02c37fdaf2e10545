#include "engine/text/json.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {
namespace {

using Document = nlohmann::ordered_json;

// Values are walked recursively, so a hostile text must not be able to nest them without end.
constexpr int kDeepestNesting = 200;

Json FromDocument(const Document& document) {
    if (document.is_object()) {
        Json::Object members;
        for (const auto& [name, value] : document.items()) members.emplace_back(name, FromDocument(value));
        return members;
    }
    if (document.is_array()) {
        Json::Array items;
        for (const Document& item : document) items.push_back(FromDocument(item));
        return items;
    }
    if (document.is_string()) return document.get<std::string>();
    if (document.is_boolean()) return document.get<bool>();
    if (document.is_null()) return {};
    // The library stores whole numbers without a minus sign as unsigned. One above the signed
    // range turns negative when read as 64 signed bits: 9223372036854775808 reads as the lowest
    // limit. Such a number is kept as a double, with less precision but the right size.
    const bool beyondInt64 = document.is_number_unsigned() && document.get<std::int64_t>() < 0;
    if (document.is_number_float() || beyondInt64) return document.get<double>();
    return document.get<std::int64_t>();
}

Document ToDocument(const Json& json) {
    if (json.IsObject()) {
        Document object = Document::object();
        for (const auto& [name, value] : json.Members()) object[name] = ToDocument(value);
        return object;
    }
    if (json.IsArray()) {
        Document array = Document::array();
        for (const Json& item : json.Items()) array.push_back(ToDocument(item));
        return array;
    }
    if (json.IsString()) return json.AsString();
    if (json.IsBool()) return json.AsBool();
    // Must come before IsNumber, which is also true for integers: through a double,
    // 9007199254740993 would be written as 9007199254740992.
    if (json.IsInteger()) return json.AsLong();
    if (json.IsNumber()) return json.AsDouble();
    return nullptr;
}

// A linear search that gives the first match or end(). The iterator is const or not as `members`
// is, so lookups and Set share it.
auto FindMember(auto& members, std::string_view name) { return std::ranges::find(members, name, &Json::Member::first); }

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementEscape = "\\ufffd";

// The UTF-16 unit of the four hex digits at `at`, if there are four.
std::optional<char32_t> HexUnit(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return std::nullopt;
    char32_t unit = 0;
    for (const char digit : text.substr(at, 4)) {
        const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                          : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                          : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                         : -1;
        if (value < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "00e9" ends as 0xE9.
        unit = unit << 4 | static_cast<char32_t>(value);
    }
    return unit;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text with every byte that is not UTF-8, and every escape of a string that stands for no character, put as
// U+FFFD. Nothing else changes, so lines and the rest of the grammar stay as they were.
class Mender {
public:
    // Keeps a view of the text and a reference to the list, so both must outlive the Mender. Mend
    // moves its result out and leaves the position at the end, so one Mender serves one call.
    Mender(std::string_view text, std::vector<int>& mendedLines) : text_(text), mendedLines_(mendedLines) {}

    std::string Mend() {
        mended_.reserve(text_.size());
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (static_cast<unsigned char>(c) >= 0x80) {
                CopyCharacter();
            } else if (inString_ && c == '\\') {
                CopyEscape();
            } else {
                // An escaped quote never gets here, because CopyEscape takes it along with its
                // backslash. Thus the quotes seen here open or close a string.
                if (c == '"') inString_ = !inString_;
                if (c == '\n') ++line_;
                mended_ += c;
                ++at_;
            }
        }
        return std::move(mended_);
    }

private:
    void Note() {
        // Line numbers only grow during the walk, so comparing with the last entry is enough to
        // list each line once.
        if (mendedLines_.empty() || mendedLines_.back() != line_) mendedLines_.push_back(line_);
    }

    void Replace(std::size_t length) {
        Note();
        mended_ += kReplacementEscape;
        at_ += length;
    }

    void CopyCharacter() {
        const std::size_t start = at_;
        const char32_t character = NextCharacter(text_, at_);
        // U+FFFD may also stand in the source as a proper character. Only when the bytes consumed
        // differ from its own encoding was something mended.
        if (character == 0xFFFD && text_.substr(start, at_ - start) != kReplacement) Note();
        AppendUtf8(mended_, character);
    }

    void CopyEscape() {
        // A backslash that ends the text is copied as it is, so that the parser refuses the
        // unfinished string.
        if (at_ + 1 == text_.size()) return Copy(1);
        const char letter = text_[at_ + 1];
        if (letter == 'u') return CopyUnitEscape();
        if (std::string_view("\"\\/bfnrt").find(letter) != std::string_view::npos) return Copy(2);
        // A control character is a fault of the grammar, left for the reader to tell.
        if (static_cast<unsigned char>(letter) < 0x20) return Replace(1);
        if (static_cast<unsigned char>(letter) < 0x80) return Replace(2);
        // The letter is a character of several bytes, or a spoilt byte. Stepping over it whole
        // leaves no trailing bytes behind to be mended a second time.
        std::size_t after = at_ + 1;
        NextCharacter(text_, after);
        Replace(after - at_);
    }

    void CopyUnitEscape() {
        const std::optional<char32_t> unit = HexUnit(text_, at_ + 2);
        if (!unit) {
            std::size_t digits = 0;
            while (digits < 3 && at_ + 2 + digits < text_.size() && std::isxdigit(Byte(at_ + 2 + digits))) ++digits;
            return Replace(2 + digits);
        }
        if (IsLowSurrogate(*unit)) return Replace(6);
        if (!IsHighSurrogate(*unit)) return Copy(6);
        // HexUnit has already found four digits, so at_ + 6 is at most the size of the text and
        // substr cannot throw.
        const std::optional<char32_t> next = text_.substr(at_ + 6, 2) == "\\u" ? HexUnit(text_, at_ + 8) : std::nullopt;
        if (next && IsLowSurrogate(*next)) return Copy(12);
        Replace(6);
    }

    unsigned char Byte(std::size_t at) const { return static_cast<unsigned char>(text_[at]); }

    void Copy(std::size_t length) {
        mended_ += text_.substr(at_, length);
        at_ += length;
    }

    std::string_view text_;
    std::vector<int>& mendedLines_;
    std::string mended_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool inString_ = false;
};

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    const auto refuseDeepNesting = [](int depth, Document::parse_event_t, Document&) {
        // Throwing here ends the parse before FromDocument can recurse into the document; the
        // catch below turns it into an ordinary failure with this message.
        if (depth > kDeepestNesting) throw std::length_error("the JSON text is nested too deeply");
        return true;
    };
    try {
        return FromDocument(Document::parse(text, refuseDeepNesting));
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

std::optional<Json> Json::ParseMending(std::string_view text, std::vector<int>& mendedLines, std::string* error) {
    // Lines left from an earlier call would be mixed in, and could also hide a mend from the check
    // in Note. The list is filled even when the parse then fails.
    mendedLines.clear();
    return Parse(Mender(text, mendedLines).Mend(), error);
}

// With the replace handler, a string that is not valid UTF-8 is written with U+FFFD, where the
// default handler would throw.
std::string Json::Dump() const { return ToDocument(*this).dump(-1, ' ', false, Document::error_handler_t::replace); }

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(value_) : fallback; }

// Goes through a double, which holds every int exactly, so integers and fractions saturate alike:
// 1e10 gives the highest int and 2.9 gives 2.
int Json::AsInt(int fallback) const { return SaturateToInt(AsDouble(fallback)); }

std::int64_t Json::AsLong(std::int64_t fallback) const {
    // Read directly, since a double cannot hold every 64-bit integer.
    if (IsInteger()) return std::get<std::int64_t>(value_);
    return IsNumber() ? SaturateToInt<std::int64_t>(std::get<double>(value_)) : fallback;
}

float Json::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double Json::AsDouble(double fallback) const {
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    return IsNumber() ? std::get<double>(value_) : fallback;
}

std::string Json::AsString(std::string_view fallback) const {
    return IsString() ? std::get<std::string>(value_) : std::string(fallback);
}

const Json::Array& Json::Items() const {
    // Static, because a reference is returned and must outlive the call.
    static const Array kNone;
    return IsArray() ? std::get<Array>(value_) : kNone;
}

const Json::Object& Json::Members() const {
    static const Object kNone;
    return IsObject() ? std::get<Object>(value_) : kNone;
}

bool Json::Has(std::string_view name) const { return FindMember(Members(), name) != Members().end(); }

const Json& Json::operator[](std::string_view name) const {
    static const Json kNull;
    const auto member = FindMember(Members(), name);
    // The shared null lets lookups be chained through absent members. A found member is a
    // reference into this object, so adding members may invalidate it.
    return member != Members().end() ? member->second : kNull;
}

Json& Json::Set(std::string_view name, Json value) {
    // emplace destroys whatever other value was held. `value` is the method's own copy, so it
    // survives even if it was taken from this Json.
    Object& members = IsObject() ? std::get<Object>(value_) : value_.emplace<Object>();
    if (const auto member = FindMember(members, name); member != members.end()) {
        member->second = std::move(value);
    } else {
        members.emplace_back(name, std::move(value));
    }
    return *this;
}

Json& Json::Add(Json value) {
    (IsArray() ? std::get<Array>(value_) : value_.emplace<Array>()).push_back(std::move(value));
    return *this;
}

// Compares the held type as well as the content: the integer 1 differs from the double 1.0, and
// objects with the same members in another order differ.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace mall
