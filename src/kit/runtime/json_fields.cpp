#include "kit/runtime/json_fields.h"

#include "engine/text/format.h"
#include "engine/text/numbers.h"

namespace mall::kit {

std::optional<std::string> TextOf(const Json& value) {
    if (value.IsString()) return value.AsString();
    if (value.IsBool()) return ToText(value.AsBool());
    if (value.IsInteger()) return ToText(value.AsLong());
    if (value.IsNumber()) return ToText(value.AsDouble());
    return std::nullopt;
}

std::optional<double> NumberOf(const Json& value) {
    if (value.IsNumber()) return value.AsDouble();
    if (value.IsString()) return ParseDouble(value.AsString());
    return std::nullopt;
}

std::vector<std::string> StrList(const Json& object, std::string_view key) {
    const Json& value = object[key];
    if (value.IsString()) return {value.AsString()};

    // Even a nested list keeps its place: dropping it could empty a filter, and an empty filter lets everybody in.
    std::vector<std::string> texts;
    for (const Json& item : value.Items()) {
        if (!item.IsNull()) texts.push_back(TextOf(item).value_or(item.Dump()));
    }
    return texts;
}

}  // namespace mall::kit
