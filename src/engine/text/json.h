// A JSON value for game data and settings. Reading never throws: whatever is missing reads as null, and a value of
// the wrong type gives the fallback, so `profile["ads"]["fill"].AsDouble(1)` is safe on any document.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mall {

class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;  // in document order

    Json() = default;
    Json(bool value) : value_(value) {}
    Json(std::integral auto value) : value_(static_cast<std::int64_t>(value)) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(Array value) : value_(std::move(value)) {}
    Json(Object value) : value_(std::move(value)) {}

    // Gives nothing for a malformed text, and then says why in `error`.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    // For a text from outside, of which one spoilt string should not cost the rest: a byte that is not UTF-8, and an
    // escape that stands for no character (half a surrogate pair, an unknown letter), each read as U+FFFD where they
    // are. `mendedLines` gets the line, counted from 1, of each mend, once a line. Nothing for a text that is
    // malformed otherwise.
    static std::optional<Json> ParseMending(std::string_view text, std::vector<int>& mendedLines,
                                            std::string* error = nullptr);
    // On one line, without spaces.
    std::string Dump() const;

    bool IsNull() const { return Holds<std::monostate>(); }
    bool IsBool() const { return Holds<bool>(); }
    // A number written without a fraction or an exponent, that fits 64 bits.
    bool IsInteger() const { return Holds<std::int64_t>(); }
    bool IsNumber() const { return IsInteger() || Holds<double>(); }
    bool IsString() const { return Holds<std::string>(); }
    bool IsArray() const { return Holds<Array>(); }
    bool IsObject() const { return Holds<Object>(); }

    bool AsBool(bool fallback = false) const;
    // Whole-number readings drop a fraction and saturate.
    int AsInt(int fallback = 0) const;
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    std::string AsString(std::string_view fallback = {}) const;

    // Empty unless this is an array, or an object.
    const Array& Items() const;
    const Object& Members() const;

    bool Has(std::string_view name) const;
    const Json& operator[](std::string_view name) const;

    // These first turn any other value into an empty object, or an empty array.
    Json& Set(std::string_view name, Json value);
    Json& Add(Json value);

    bool operator==(const Json& other) const;

private:
    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(value_);
    }

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value_;
};

}  // namespace mall
