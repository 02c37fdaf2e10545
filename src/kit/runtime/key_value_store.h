// Where kit modules keep their records. Main thread only.
#pragma once

#include <string>

namespace mall::kit {

class IZavKeyValueStore {
public:
    virtual ~IZavKeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Nothing reaches the disk before this.
    virtual void Save() = 0;
};

class PrefsKeyValueStore final : public IZavKeyValueStore {
public:
    static PrefsKeyValueStore& Instance();

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override;
};

}  // namespace mall::kit
