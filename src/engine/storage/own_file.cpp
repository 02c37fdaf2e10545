#include "engine/storage/own_file.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"

namespace mall {

namespace fs = std::filesystem;

namespace {

// A regular file with another name as well, perhaps outside the folder, is somebody else's file too.
bool IsOwn(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink <= 1; }

// The whole of what the descriptor reads; nothing when a read fails.
std::optional<std::string> ReadAll(int descriptor) {
    std::string contents;
    char buffer[1 << 14];
    ssize_t count = 0;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0) contents.append(buffer, static_cast<size_t>(count));
    if (count < 0) return std::nullopt;
    return contents;
}

// Writes a draft made anew beside the file, then moves it over the file's name. A file of another name as well is only
// unnamed here, never written; a folder or the like in the way is set aside first. `fill` writes the draft, true when
// it wrote it whole.
bool WriteAndMove(const fs::path& file, mode_t mode, const std::function<bool(int draft)>& fill) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path draft = file.string() + ".new";
    // The draft is made anew, and never opened as it was found: a write cut short leaves one of the game's own, which
    // goes without a word, and anything else at its name is set aside. Nor is what is laid there in the meantime.
    if (IsInTheWay(draft)) {
        if (SetAside(draft).empty()) return false;
    } else {
        unlink(draft.c_str());
    }
    const int descriptor = OpenOwnFile(draft, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (descriptor < 0) return false;
    const bool isFilled = fill(descriptor);
    const bool isWhole = close(descriptor) == 0 && isFilled;
    struct stat status{};
    const bool isNamedElsewhere = lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    if (isWhole && (!IsInTheWay(file) || isNamedElsewhere || !SetAside(file).empty()) &&
        rename(draft.c_str(), file.c_str()) == 0) {
        return true;
    }
    // A part-written draft is of no use, and would lie beside the file until the next good write.
    unlink(draft.c_str());
    return false;
}

bool WriteAll(int descriptor, std::string_view contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = write(descriptor, contents.data() + written, contents.size() - written);
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Copies the regular file into a file of the game's own that takes its name, where `isToCopy` says so of it.
bool CopyInPlace(const fs::path& file, const std::function<bool(const struct stat&)>& isToCopy) {
    const int source = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (source < 0) return false;
    struct stat status{};
    const bool isCopyable = fstat(source, &status) == 0 && S_ISREG(status.st_mode) && isToCopy(status);
    // Copied a piece at a time, as a file of any size may be linked here, and made to last before it takes the name.
    // It is no easier to read than the file it was made from, and the game can write it: made for the game alone, it is
    // given the file's group and then its mode, or its mode without the group's where the group cannot be given.
    const mode_t mode = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;
    const auto copy = [&](int draft) {
        const bool hasItsGroup = fchown(draft, static_cast<uid_t>(-1), status.st_gid) == 0;
        if (fchmod(draft, hasItsGroup ? mode : mode & ~static_cast<mode_t>(S_IRWXG)) != 0) return false;
        char buffer[1 << 16];
        ssize_t count = 0;
        while ((count = read(source, buffer, sizeof buffer)) > 0) {
            if (!WriteAll(draft, {buffer, static_cast<std::size_t>(count)})) return false;
        }
        return count == 0 && fsync(draft) == 0;
    };
    const bool isCopied = isCopyable && WriteAndMove(file, S_IRUSR | S_IWUSR, copy);
    close(source);
    return isCopied;
}

}  // namespace

bool IsInTheWay(const fs::path& path) {
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 && !IsOwn(status);
}

fs::path SetAside(const fs::path& path, std::string_view what) {
    struct stat status{};
    fs::path kept;
    for (int number = 1; kept.empty() || lstat(kept.c_str(), &status) == 0; ++number) {
        kept = fmt::format("{}.set-aside-{}", path.string(), number);
    }
    if (rename(path.c_str(), kept.c_str()) != 0) {
        Log::Warning("{} is not a file of the game's, and cannot be moved aside: {}", path.string(),
                     std::strerror(errno));
        return {};
    }
    Log::Warning("{} was not a file of the game's but {}; it was kept as {}", path.string(), what,
                 kept.filename().string());
    return kept;
}

int OpenOwnFile(const fs::path& file, int flags, mode_t mode) {
    // A file is emptied only once it is known to be the game's: open(2) would empty a hard link's other file too.
    const bool mustEmpty = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    for (int attempt = 0;; ++attempt) {
        const int descriptor = open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
        int failure = errno;
        struct stat status{};
        if (descriptor >= 0 && fstat(descriptor, &status) == 0 && IsOwn(status)) {
            fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
            if (!mustEmpty || status.st_size == 0 || ftruncate(descriptor, 0) == 0) return descriptor;
            failure = errno;
            close(descriptor);
            errno = failure;
            return -1;
        }
        if (descriptor >= 0) {
            close(descriptor);
            failure = S_ISREG(status.st_mode) ? EMLINK : EINVAL;
            if (attempt == 0 && S_ISREG(status.st_mode) && TakeOwnCopy(file)) continue;
        }
        // A link gives ELOOP, a folder EISDIR, a pipe with no reader ENXIO; one with a reader opens, as a folder read.
        if (attempt > 0 || !IsInTheWay(file) || SetAside(file).empty()) {
            errno = failure;
            return -1;
        }
    }
}

std::optional<std::string> ReadOwnFile(const fs::path& file) {
    const int descriptor = OpenOwnFile(file, O_RDONLY);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> contents = ReadAll(descriptor);
    close(descriptor);
    return contents;
}

// On the disk before it takes the name: a machine that stops just after the move would otherwise find the name given to
// a file whose text never reached the disk.
bool ReplaceOwnFile(const fs::path& file, std::string_view contents) {
    return WriteAndMove(file, 0644, [&](int draft) { return WriteAll(draft, contents) && fsync(draft) == 0; });
}

bool TakeOwnCopy(const fs::path& file) {
    if (!CopyInPlace(file, [](const struct stat& status) { return status.st_nlink > 1; })) return false;
    Log::Warning("{} had another name as well; the game goes on in a copy of its own and leaves the other as it was",
                 file.string());
    return true;
}

bool TakeOverAnothersFile(const fs::path& file) {
    const uid_t user = geteuid();
    if (!CopyInPlace(file,
                     [user](const struct stat& status) { return status.st_nlink == 1 && status.st_uid != user; })) {
        return false;
    }
    Log::Warning("{} was another user's, and could not be written; the game goes on in a copy of its own",
                 file.string());
    return true;
}

}  // namespace mall
