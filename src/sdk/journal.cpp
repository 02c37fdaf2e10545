#include "sdk/journal.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/per_run.h"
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

void Journal::Append(JournalEntry entry) {
    if (!file_.empty()) WriteLine(ToLine(entry));
    if (recent_.size() == kRecentEntries) recent_.pop_front();
    recent_.push_back(std::move(entry));
}

void Journal::WriteLine(const std::string& line) {
    // Its file deleted or moved, the journal goes on at its path.
    if (stream_ && !IsAtItsPath()) stream_.reset();
    if (Open() && fileBytes_ + line.size() > maxFileBytes_) Rotate();
    if (Open() && std::fputs(line.c_str(), stream_.get()) >= 0 && std::fflush(stream_.get()) == 0) {
        fileBytes_ += line.size();
    } else if (!std::exchange(failureReported_, true)) {
        Log::Warning("Cannot write {}", file_.string());
    }
}

bool Journal::IsAtItsPath() const {
    struct stat open{}, atPath{};
    return fstat(fileno(stream_.get()), &open) == 0 && stat(file_.c_str(), &atPath) == 0 &&
           open.st_dev == atPath.st_dev && open.st_ino == atPath.st_ino;
}

bool Journal::Open() {
    if (stream_) return true;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    fileBytes_ = error ? 0 : size;
    stream_.reset(std::fopen(file_.c_str(), "ab"));
    return stream_ != nullptr;
}

void Journal::Rotate() {
    stream_.reset();
    const std::filesystem::path old = file_.string() + ".old";
    std::error_code error;
    std::filesystem::rename(file_, old, error);
    if (!error) return;
    // What holds the old name is not the journal's to remove, so the older half of the full file makes room instead.
    if (!std::exchange(rotationFailureReported_, true)) {
        Log::Warning("Cannot replace {} ({}); {} keeps only its newer half whenever it is full", old.string(),
                     error.message(), file_.filename().string());
    }
    KeepNewerHalf();
}

void Journal::KeepNewerHalf() {
    std::string kept;
    if (std::ifstream full(file_, std::ios::binary); full) kept.assign(std::istreambuf_iterator<char>(full), {});
    const std::size_t firstWholeLine = kept.find('\n', kept.size() / 2);
    kept.erase(0, firstWholeLine == std::string::npos ? kept.size() : firstWholeLine + 1);
    stream_.reset(std::fopen(file_.c_str(), "wb"));
    fileBytes_ = stream_ ? std::fwrite(kept.data(), 1, kept.size(), stream_.get()) : 0;
}

bool Journal::GiveUpRoom() {
    namespace fs = std::filesystem;
    if (file_.empty()) return false;
    std::error_code error;
    const fs::path old = file_.string() + ".old";
    // Only files: a folder of either name is not the journal's, nor what a link of either name leads to.
    bool gaveUp = fs::is_regular_file(fs::symlink_status(old, error)) && fs::remove(old, error);
    const fs::file_status status = fs::symlink_status(file_, error);
    const bool mayEmpty = !gaveUp && !fs::is_symlink(status);
    if (mayEmpty && stream_) {
        // The file open may be gone from the folder, and holds its room until it is emptied.
        std::fflush(stream_.get());
        const int descriptor = fileno(stream_.get());
        struct stat open{};
        gaveUp = fstat(descriptor, &open) == 0 && open.st_size > 0 && ftruncate(descriptor, 0) == 0;
        if (gaveUp) fileBytes_ = 0;
    } else if (mayEmpty && fs::is_regular_file(status) && fs::file_size(file_, error) > 0 && !error) {
        fs::resize_file(file_, 0, error);
        gaveUp = !error;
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
