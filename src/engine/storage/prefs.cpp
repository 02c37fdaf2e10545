/*
 * Holds the preferences in a map in memory and passes them to a SaveFile when they are flushed.
 * The Prefs functions are thin calls on one shared Store, which loads the map as it is built. A
 * write changes the map at once and notes its key; Flush hands over the map with the noted keys,
 * and forgets the keys only after the commit succeeds. What befalls the save is gathered as
 * notices until TakeNotices empties the list.
 */
#include "engine/storage/prefs.h"

#include <ostream>
#include <utility>

#include <fmt/format.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/storage/save_file.h"

namespace mall {

namespace {

class Store {
public:
    bool frozen = false;
    std::vector<SaveNotice> notices;

    Store() {
        const std::filesystem::path& folder = App::Settings().dataDir;
        if (folder.empty()) return;
        values_ = file_.emplace(folder).Load();
        if (!file_->KeptAs().empty())
            notices.push_back({SaveNotice::Kind::SetAside, file_->KeptAs().filename().string()});
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // After Abandon there is no file left, so this flush writes nothing.
    ~Store() { Flush(); }

    const PrefValues& Values() const { return values_; }
    bool HasPendingWrites() const { return !changedKeys_.empty(); }

    const PrefValue* Find(std::string_view key) const {
        const auto entry = values_.find(key);
        return entry == values_.end() ? nullptr : &entry->second;
    }

    void Set(std::string_view key, PrefValue value) {
        const PrefValue* present = Find(key);
        // Equality covers the type held: int 1 over float 1.0 is a change and is stored. A NaN
        // never equals itself, so setting one again marks its key again.
        if (frozen || (present && *present == value)) return;
        changedKeys_.emplace(key);
        values_.insert_or_assign(std::string(key), std::move(value));
    }

    void Delete(const std::string& key) {
        // The key is noted though its value is gone: a noted key missing from the map is what
        // tells SaveFile to delete the row.
        if (!frozen && values_.erase(key) > 0) changedKeys_.insert(key);
    }

    void Abandon() {
        frozen = true;
        changedKeys_.clear();
        file_.reset();
    }

    bool Flush() {
        try {
            if (file_) file_->Commit(values_, changedKeys_);
        } catch (const std::runtime_error& error) {
            // Only the first failure in a row is reported: fail, fail, succeed, fail gives two
            // notices.
            if (!std::exchange(isFailing_, true)) {
                ReportFailure(error.what());
                notices.push_back({SaveNotice::Kind::CannotWrite, error.what()});
            }
            return false;
        }
        isFailing_ = false;
        changedKeys_.clear();
        if (const auto rewritten = file_ ? file_->TakeRewritten() : std::nullopt) {
            notices.push_back({SaveNotice::Kind::Rewritten, rewritten->filename().string()});
        }
        return true;
    }

private:
    // As an exception, which is shown even while the log is off.
    static void ReportFailure(std::string_view reason) {
        Log::Write(LogLevel::Exception,
                   fmt::format("[Prefs] Cannot write the save: {}. What was saved before is intact.", reason));
    }

    // Empty without a data folder or after Abandon; Flush then just clears the noted keys and
    // returns true.
    std::optional<SaveFile> file_;
    PrefValues values_;
    std::set<std::string> changedKeys_;
    bool isFailing_ = false;  // so that a full disk is reported once, not for every bill
};

PerRun<Store> store;

template <class T>
T GetOr(std::string_view key, T fallback) {
    // get_if gives null for a null pointer as well as for another type. No number is converted: an
    // int 3 read by GetFloat gives the fallback.
    const T* value = std::get_if<T>(store->Find(key));
    return value ? *value : fallback;
}

}  // namespace

void Prefs::Open() { *store; }

int Prefs::GetInt(std::string_view key, int fallback) { return GetOr(key, fallback); }

float Prefs::GetFloat(std::string_view key, float fallback) { return GetOr(key, fallback); }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return GetOr(key, std::string(fallback));
}

std::optional<PrefValue> Prefs::Get(std::string_view key) {
    const PrefValue* value = store->Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

bool Prefs::HasKey(std::string_view key) { return store->Find(key) != nullptr; }

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store->Values()) keys.push_back(key);
    return keys;
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::Set(std::string_view key, PrefValue value) { store->Set(key, std::move(value)); }

void Prefs::DeleteKey(std::string_view key) { store->Delete(std::string(key)); }

void Prefs::DeleteAll() {
    // Keys() returns a copy, which is needed because Delete erases from the map that a loop over
    // Values() would be walking.
    for (const std::string& key : Keys()) store->Delete(key);
}

bool Prefs::Flush() { return store->Flush(); }

bool Prefs::HasPendingWrites() { return store->HasPendingWrites(); }

std::vector<SaveNotice> Prefs::TakeNotices() { return std::exchange(store->notices, {}); }

// Writes already pending are kept and still go out with the next flush; Abandon drops them.
void Prefs::Freeze() { store->frozen = true; }

void Prefs::Abandon() { store->Abandon(); }

std::ostream& operator<<(std::ostream& out, SaveNotice::Kind kind) {
    switch (kind) {
        case SaveNotice::Kind::SetAside: return out << "SetAside";
        case SaveNotice::Kind::CannotWrite: return out << "CannotWrite";
        case SaveNotice::Kind::Rewritten: return out << "Rewritten";
    }
    // Reached only by a value outside the enumerators, such as Kind(7).
    return out << "Kind(" << static_cast<int>(kind) << ")";
}

std::ostream& operator<<(std::ostream& out, const SaveNotice& notice) {
    // The {:?} format quotes and escapes the detail, so a line break in it prints as \n.
    return out << notice.kind << ' ' << fmt::format("{:?}", notice.detail);
}

}  // namespace mall
