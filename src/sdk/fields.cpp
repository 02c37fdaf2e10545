/*
 * Turns event values into text and finds them by name.
 */
#include "sdk/fields.h"

#include <algorithm>

#include "engine/text/format.h"

namespace mall::sdk {

std::string ValueText(const Value& value) {
    return std::visit([](const auto& held) { return ToText(held); }, value);
}

// The first of duplicate names wins; the pointer leads into the list itself.
const Value* FindField(const Fields& fields, std::string_view name) {
    const auto field = std::ranges::find(fields, name, &Field::name);
    return field == fields.end() ? nullptr : &field->value;
}

}  // namespace mall::sdk
