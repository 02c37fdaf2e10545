// What the stand-ins were told, in order: one JSON object a line in events.jsonl of the data folder.
//
// Nothing secret belongs here: a stand-in leaves keys, secrets and tokens out of the fields it records.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/spare_room.h"
#include "sdk/fields.h"

namespace mall::sdk {

struct JournalEntry {
    std::string service;  // "analytics"
    std::string call;     // "event"
    std::string name;     // what the call was about, if anything: "levelStarted"
    Fields fields;
};

class Journal {
public:
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 2 << 20;
    static constexpr std::size_t kRecentEntries = 2048;

    // A full file is renamed to "<file>.old", replacing the one before, and a new one is begun. Where the old name
    // cannot be replaced, the full file keeps only its newer half instead, so that it never grows past its bound.
    // With an empty path, only the recent entries are kept. Both are the game's own files (engine/storage/own_file.h):
    // a link, a folder or a pipe at either name is set aside. A journal with another name as well goes on in a copy of
    // its own, and the other name keeps the file as it was; an old file with another name as well is set aside, as it
    // is only ever replaced.
    //
    // When the disk is full, the save comes first: the journal gives up the old file, then empties its own. A line
    // that does not fit is not written at all.
    explicit Journal(std::filesystem::path file, std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    ~Journal();

    void Append(JournalEntry entry);

    // The latest entries of this run, oldest first.
    const std::deque<JournalEntry>& Recent() const { return recent_; }
    void ForgetRecent() { recent_.clear(); }

private:
    void WriteLine(const std::string& line);
    bool WriteWhole(std::string_view text);
    bool Open();
    void Close();
    // Whether the file open is still the one at the journal's path.
    bool IsAtItsPath() const;
    void Rotate();
    void KeepNewerHalf();
    bool GiveUpRoom();

    std::filesystem::path file_;
    int descriptor_ = -1;
    std::uintmax_t maxFileBytes_;
    std::uintmax_t fileBytes_ = 0;
    bool failureReported_ = false;
    bool rotationFailureReported_ = false;
    bool roomGivenUpReported_ = false;
    std::deque<JournalEntry> recent_;
    SpareRoom room_{[this] { return GiveUpRoom(); }};
};

Journal& CurrentJournal();

void Record(std::string service, std::string call, std::string name = {}, Fields fields = {});

}  // namespace mall::sdk
