// Lenient readers for stored records, remote values and server answers: a number may arrive as a text and a text as a
// number. A member that is missing, null or of no use gives the fallback, and so does any member of a non-object.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"

namespace mall::kit {

// Numbers as they are written, flags as "True" and "False".
std::optional<std::string> TextOf(const Json& value);
std::optional<double> NumberOf(const Json& value);

inline std::optional<std::string> Str(const Json& object, std::string_view key) { return TextOf(object[key]); }
inline std::string Str(const Json& object, std::string_view key, std::string_view fallback) {
    return Str(object, key).value_or(std::string(fallback));
}
inline double Num(const Json& object, std::string_view key, double fallback) {
    return NumberOf(object[key]).value_or(fallback);
}
// Only true and false count.
inline bool Bool(const Json& object, std::string_view key, bool fallback) { return object[key].AsBool(fallback); }
// A lone text is a list of one.
std::vector<std::string> StrList(const Json& object, std::string_view key);

}  // namespace mall::kit
