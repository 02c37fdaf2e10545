// The saved state: int, float and text values by key, kept in save.db in the application's data folder, or only in
// memory when it has none.
//
// Reads come from memory. Writes wait there until Flush, which stores all of them or none; whatever is still pending
// when the run ends is flushed then. Main thread only.
#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mall {

using PrefValue = std::variant<int, float, std::string>;

// The save cannot be used at all: another game has it open, or its folder cannot be written.
struct SaveUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Something about the save that the player is to be told.
struct SaveNotice {
    enum class Kind {
        SetAside,     // the save was damaged, and the game starts afresh; `detail` is the name it was kept under
        CannotWrite,  // a flush failed, after flushes that did not; `detail` is why
        Rewritten,    // the save was moved, deleted, replaced or changed by another program, and written whole
    };
    Kind kind;
    std::string detail;

    bool operator==(const SaveNotice&) const = default;
};

// `SetAside "save.db.damaged"`, for messages and failed tests.
std::ostream& operator<<(std::ostream& out, SaveNotice::Kind kind);
std::ostream& operator<<(std::ostream& out, const SaveNotice& notice);

struct Prefs {
    // Opens the save now rather than at its first use, so that a program can report SaveUnavailable and stop.
    static void Open();

    // A key that is absent, or holds another type, gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static std::optional<PrefValue> Get(std::string_view key);
    static bool HasKey(std::string_view key);
    // Sorted.
    static std::vector<std::string> Keys();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void Set(std::string_view key, PrefValue value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // A failure is logged and gives false; the writes stay pending for the next flush. A flush with nothing pending
    // still finds a save file taken away, and writes it again.
    static bool Flush();
    static bool HasPendingWrites();

    // What has happened to the save since the last call, oldest first. Each notice is given once.
    static std::vector<SaveNotice> TakeNotices();

    // Ignores writes and deletions for the rest of the run, so that an imported save survives the way out.
    static void Freeze();
    // Forgets the writes not yet flushed, lets the save go, and ignores every later write, so that a run that can no
    // longer be trusted leaves the save as it last flushed it.
    static void Abandon();
};

}  // namespace mall
