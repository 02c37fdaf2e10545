#include "engine/text/enum_names.h"

#include <algorithm>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall::detail {
namespace {

// The list stands in brackets after " = ", and a "]" ends the signature: "f() [Values = <(ns::E)-1, ns::E::A>]".
std::string_view ListIn(std::string_view signature) {
    const std::size_t first = signature.find(" = ") + 4;
    return signature.substr(first, signature.find_first_of(";]", first) - 1 - first);
}

// An item ends at the next comma outside brackets; those inside belong to the name of its scope.
std::string_view TakeItem(std::string_view& list) {
    std::size_t length = 0;
    for (int depth = 0; length < list.size() && (depth > 0 || list[length] != ','); ++length) {
        if (list[length] == '(' || list[length] == '<') ++depth;
        if (list[length] == ')' || list[length] == '>') --depth;
    }
    const std::string_view item = list.substr(0, length);
    list.remove_prefix(std::min(length + 1, list.size()));
    return item;
}

}  // namespace

EnumTable::EnumTable(std::string_view signature, int lowest) {
    std::string_view list = ListIn(signature);
    for (int value = lowest; !list.empty(); ++value) {
        const std::string_view item = TakeItem(list);
        const std::string_view tail = item.substr(item.find_last_of(":) ") + 1);
        if (ParseInt(tail)) continue;
        values_.push_back(value);
        names_.push_back(tail);
    }
}

bool EnumTable::Contains(int value) const { return std::ranges::binary_search(values_, value); }

std::string EnumTable::Name(int value) const {
    const auto found = std::ranges::lower_bound(values_, value);
    if (found == values_.end() || *found != value) return std::to_string(value);
    return std::string(names_[found - values_.begin()]);
}

std::optional<int> EnumTable::Parse(std::string_view text, LetterCase letterCase) const {
    const std::string wanted = Trim(text);
    const auto found = std::ranges::find_if(names_, [&](std::string_view name) {
        return letterCase == LetterCase::Exact ? name == wanted : EqualsIgnoreCase(name, wanted);
    });
    return found != names_.end() ? values_[found - names_.begin()] : ParseInt(wanted);
}

}  // namespace mall::detail
