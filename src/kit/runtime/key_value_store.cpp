#include "kit/runtime/key_value_store.h"

#include "engine/storage/prefs.h"

namespace mall::kit {

PrefsKeyValueStore& PrefsKeyValueStore::Instance() {
    static PrefsKeyValueStore instance;
    return instance;
}

bool PrefsKeyValueStore::HasKey(const std::string& key) const { return Prefs::HasKey(key); }

std::string PrefsKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Prefs::GetString(key, defaultValue);
}

void PrefsKeyValueStore::SetString(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }
void PrefsKeyValueStore::DeleteKey(const std::string& key) { Prefs::DeleteKey(key); }
void PrefsKeyValueStore::Save() { Prefs::Flush(); }

}  // namespace mall::kit
