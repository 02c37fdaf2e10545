#pragma once

#include "core/localization.h"

namespace mall::panels {

// The text of a key, in the language that the scene is built in.
inline std::string Words(std::string_view key) { return LocalizationManager::GetLocalizedString(key); }

}  // namespace mall::panels
