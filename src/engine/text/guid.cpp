/*
 * Draws 16 bytes from the shared generator, stamps the version and variant bits, and prints them
 * as hexadecimal.
 */
#include "engine/text/guid.h"

#include <fmt/format.h>

#include "engine/random.h"

namespace mall {

Guid Guid::New() {
    Guid guid;
    for (std::uint8_t& byte : guid.bytes) byte = static_cast<std::uint8_t>(Random::Shared().Next());
    guid.bytes[6] = 0x40 | (guid.bytes[6] & 0x0f);  // version 4
    guid.bytes[8] = 0x80 | (guid.bytes[8] & 0x3f);  // variant 1
    return guid;
}

std::string Guid::ToText() const {
    std::string text = ToHex();
    // Positions count the hyphens already inserted, so they must ascend: 13 is 8 + 1 + 4.
    for (const std::size_t hyphen : {8, 13, 18, 23}) text.insert(hyphen, 1, '-');
    return text;
}

std::string Guid::ToHex() const { return fmt::format("{:02x}", fmt::join(bytes, "")); }

}  // namespace mall
