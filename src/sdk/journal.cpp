#include "sdk/journal.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/storage/own_file.h"
#include "engine/text/json.h"
#include "engine/text/wall_clock.h"

namespace mall::sdk {
namespace {

std::string ToLine(const JournalEntry& entry) {
    Json json = Json::Object{{"time", WallClock::UtcNow().ToText(kUtcMillisecondsPattern)},
                             {"service", entry.service},
                             {"call", entry.call}};
    if (!entry.name.empty()) json.Set("name", entry.name);
    Json fields;
    for (const Field& field : entry.fields) {
        std::visit([&](const auto& value) { fields.Set(field.name, value); }, field.value);
    }
    if (!fields.IsNull()) json.Set("fields", std::move(fields));
    return json.Dump() + '\n';
}

struct RunJournal : Journal {
    RunJournal() : Journal(App::Settings().dataDir.empty() ? "" : App::Settings().dataDir / "events.jsonl") {}
};
PerRun<RunJournal> current;

}  // namespace

Journal::Journal(std::filesystem::path file, std::uintmax_t maxFileBytes)
    : file_(std::move(file)), maxFileBytes_(maxFileBytes) {}

Journal::~Journal() { Close(); }

void Journal::Close() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
}

void Journal::Append(JournalEntry entry) {
    if (!file_.empty()) WriteLine(ToLine(entry));
    if (recent_.size() == kRecentEntries) recent_.pop_front();
    recent_.push_back(std::move(entry));
}

void Journal::WriteLine(const std::string& line) {
    // Its file deleted or moved, the journal goes on at its path.
    if (descriptor_ >= 0 && !IsAtItsPath()) Close();
    if (Open() && fileBytes_ + line.size() > maxFileBytes_) Rotate();
    if (Open() && WriteWhole(line)) {
        fileBytes_ += line.size();
    } else if (!std::exchange(failureReported_, true)) {
        Log::Warning("Cannot write {}", file_.string());
    }
}

// A full disk or the size limit may take part of a line: that part is cut off again, so that each line stays whole.
bool Journal::WriteWhole(std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(descriptor_, text.data() + written, text.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    if (written == text.size()) return true;
    if (written > 0 && ftruncate(descriptor_, static_cast<off_t>(fileBytes_)) != 0) Close();
    return false;
}

// A name given to the file since it was opened makes it somebody else's file too, to be set aside as it is reopened.
bool Journal::IsAtItsPath() const {
    struct stat open{}, atPath{};
    return fstat(descriptor_, &open) == 0 && open.st_nlink <= 1 && lstat(file_.c_str(), &atPath) == 0 &&
           open.st_dev == atPath.st_dev && open.st_ino == atPath.st_ino;
}

bool Journal::Open() {
    if (descriptor_ >= 0) return true;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // Readable as well, so that a full file can keep its newer half.
    descriptor_ = OpenOwnFile(file_, O_RDWR | O_APPEND | O_CREAT);
    if (descriptor_ < 0) return false;
    struct stat status{};
    fileBytes_ = fstat(descriptor_, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    return true;
}

void Journal::Rotate() {
    const std::filesystem::path old = file_.string() + ".old";
    // A regular file at the old name is the journal's own, and is replaced; anything else is set aside first.
    if ((!IsInTheWay(old) || !SetAside(old).empty()) && rename(file_.c_str(), old.c_str()) == 0) {
        Close();
        return;
    }
    // What holds the old name cannot be moved, so the older half of the full file makes room instead.
    if (!std::exchange(rotationFailureReported_, true)) {
        Log::Warning("Cannot replace {} ({}); {} keeps only its newer half whenever it is full", old.string(),
                     std::strerror(errno), file_.filename().string());
    }
    KeepNewerHalf();
}

// In the file open, wherever its name leads now.
void Journal::KeepNewerHalf() {
    std::string kept;
    char buffer[1 << 14];
    ssize_t count = 0;
    for (off_t offset = 0; (count = pread(descriptor_, buffer, sizeof buffer, offset)) > 0; offset += count) {
        kept.append(buffer, static_cast<std::size_t>(count));
    }
    const std::size_t firstWholeLine = kept.find('\n', kept.size() / 2);
    kept.erase(0, firstWholeLine == std::string::npos ? kept.size() : firstWholeLine + 1);
    fileBytes_ = 0;
    if (count < 0 || ftruncate(descriptor_, 0) != 0) {
        Close();
    } else if (WriteWhole(kept)) {
        fileBytes_ = kept.size();
    }
}

bool Journal::GiveUpRoom() {
    if (file_.empty()) return false;
    const std::filesystem::path old = file_.string() + ".old";
    // Only its own files: a folder of either name is not the journal's, nor what a link of either name leads to, nor a
    // file with another name, which would keep its room.
    bool gaveUp = false;
    if (struct stat status{}; lstat(old.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink <= 1) {
        gaveUp = unlink(old.c_str()) == 0;
    }
    int descriptor = -1;
    if (!gaveUp && descriptor_ >= 0) {
        // The file open may be gone from the folder, and holds its room until it is emptied.
        descriptor = dup(descriptor_);
    } else if (!gaveUp && !IsInTheWay(file_)) {
        descriptor = OpenOwnFile(file_, O_WRONLY);
    }
    if (descriptor >= 0) {
        struct stat open{};
        gaveUp =
            fstat(descriptor, &open) == 0 && open.st_nlink <= 1 && open.st_size > 0 && ftruncate(descriptor, 0) == 0;
        if (gaveUp && descriptor_ >= 0) fileBytes_ = 0;
        close(descriptor);
    }
    if (gaveUp && !std::exchange(roomGivenUpReported_, true)) {
        Log::Warning("The disk is full: {} gives up its older lines to leave room for the save", file_.string());
    }
    return gaveUp;
}

Journal& CurrentJournal() { return *current; }

void Record(std::string service, std::string call, std::string name, Fields fields) {
    current->Append({std::move(service), std::move(call), std::move(name), std::move(fields)});
}

}  // namespace mall::sdk
