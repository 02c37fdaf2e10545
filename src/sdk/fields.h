// The named values that travel with an event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mall::sdk {

using Value = std::variant<std::string, std::int64_t, double>;

struct Field {
    std::string name;
    Value value;

    bool operator==(const Field&) const = default;
};

// In the order they were given.
using Fields = std::vector<Field>;

std::string ValueText(const Value& value);

// Null when there is no field of that name.
const Value* FindField(const Fields& fields, std::string_view name);

}  // namespace mall::sdk
