// What the stand-ins remember between launches: services.json in the data folder.
// It lies apart from the saved game, as a real service's storage does, so wiping or importing a save leaves it alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mall::sdk {

std::optional<std::string> Recall(std::string_view key);

// Written through at once.
void Remember(std::string_view key, std::string value);

// 32 hexadecimal digits, drawn the first time the key is asked for and the same ever after.
std::string StableId(std::string_view key);

}  // namespace mall::sdk
