#include "sdk/local/memory.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/storage/own_file.h"
#include "engine/text/guid.h"
#include "engine/text/json.h"

namespace mall::sdk {
namespace {

class Memory {
public:
    Memory() {
        // Without a data folder file_ stays empty, and Set then skips the write.
        if (App::Settings().dataDir.empty()) return;
        file_ = App::Settings().dataDir / "services.json";
        // Text that is no JSON gives an empty memory, which replaces the file at the next change.
        if (const std::optional<std::string> text = ReadOwnFile(file_)) values_ = Json::Parse(*text).value_or(Json());
    }

    const Json& operator[](std::string_view key) const { return values_[key]; }

    void Set(std::string_view key, Json value) {
        // Remembering the same value again costs no write.
        if (values_[key] == value) return;
        values_.Set(key, std::move(value));
        if (!file_.empty() && !Write()) Log::Warning("Cannot write {}", file_.string());
    }

private:
    // Beside the file and then over it, so that a crash leaves the old one or the new.
    bool Write() const { return ReplaceOwnFile(file_, values_.Dump()); }

    std::filesystem::path file_;
    Json values_;
};

PerRun<Memory> memory;

}  // namespace

std::optional<std::string> Recall(std::string_view key) {
    const Json& value = (*memory)[key];
    // A value that is no string counts as absent, so StableId would draw a new id over it.
    return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

void Remember(std::string_view key, std::string value) { memory->Set(key, std::move(value)); }

std::string StableId(std::string_view key) {
    if (!Recall(key)) Remember(key, Guid::New().ToHex());
    return *Recall(key);
}

}  // namespace mall::sdk
