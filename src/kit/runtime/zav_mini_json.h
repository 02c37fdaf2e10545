// The JSON dialect of the kit's stored records and server bodies.
//
// It reads more than the standard allows: any Unicode white space, leading zeros, raw control characters in strings.
// Whole numbers that fit 64 bits stay integers. A whole double is written without a point and so comes back as an
// integer: readers of records convert whatever number they find.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/json.h"

namespace mall::kit {

// Positions in the message count UTF-16 units from 0.
struct JsonFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ZavMiniJson {
    // The text may come from a server, so nesting must not be able to exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // Empty text is null. Throws JsonFormatError.
    static Json Parse(std::string_view text);
    // Bad text is null too.
    static Json TryParse(std::string_view text);

    // Without spaces or line breaks.
    static std::string Serialize(const Json& value);
    static std::string SerializeIndented(const Json& value);
};

}  // namespace mall::kit
