#include "engine/storage/text_assets.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/app.h"
#include "engine/per_run.h"

namespace mall {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kConfigPrefix = "config/";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

PerRun<std::map<std::string, std::optional<std::string>>> overrides;

// Empty for a name that would lead out of the game's folders.
fs::path PathOf(std::string_view name) {
    const bool isConfig = name.starts_with(kConfigPrefix);
    const fs::path relative = name.substr(isConfig ? kConfigPrefix.size() : 0);
    if (relative.is_absolute() || std::ranges::count(relative, "..") > 0) return {};
    return (isConfig ? App::Settings().configDir : App::Settings().assetDir) / relative;
}

bool NameSameAsset(const fs::path& a, const fs::path& b) {
    return a == b || fs::path(a).replace_extension() == b || a == fs::path(b).replace_extension();
}

// Only these mean that nothing is there: any other failure is a file or a folder that the game may not see into.
bool MeansAbsent(int error) { return error == ENOENT || error == ENOTDIR; }

// A file, or something in a file's place that reading will tell what is wrong with; a folder is a folder.
bool IsFileOrUnreadable(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status status = entry.status(error);
    return !fs::is_directory(status) && status.type() != fs::file_type::not_found;
}

[[noreturn]] void ThrowUnreadable(const fs::path& path, std::string_view reason) {
    throw UnreadableFile(path.string() + " cannot be read: " + std::string(reason));
}

[[noreturn]] void ThrowUnreadable(const fs::path& path, int error) {
    ThrowUnreadable(path, std::generic_category().message(error));
}

// Looking at `path` failed for `error`, which is no absence: names the folder on the way that may not be searched, the
// first one whose entries cannot be looked at, or else the path itself.
[[noreturn]] void ThrowUnreachable(const fs::path& path, int error) {
    if (error == EACCES) {
        fs::path walked;
        for (const fs::path& step : path) {
            std::error_code stepError;
            static_cast<void>(fs::symlink_status(walked / step, stepError));
            if (stepError.value() == EACCES && !walked.empty()) ThrowUnreadable(walked / "", error);
            if (stepError) break;
            walked /= step;
        }
    }
    ThrowUnreadable(path, error);
}

// Closes the descriptor on every way out.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor_); }
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// The file itself, or else the first in name order that only adds an extension to it. Something there of that very
// name that is not a file is still taken when nothing else fits, so that reading it says what it is.
std::optional<fs::path> FindFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) return path;
    if (!fs::exists(status) && error && !MeansAbsent(error.value())) ThrowUnreachable(path, error.value());
    std::set<fs::path> matches;
    fs::directory_iterator entries(path.parent_path(), error);
    if (error && MeansAbsent(error.value())) return std::nullopt;
    if (error) ThrowUnreadable(path.parent_path() / "", error.value());
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (entries->path().stem() == path.filename() && IsFileOrUnreadable(*entries)) matches.insert(entries->path());
    }
    if (error) ThrowUnreadable(path.parent_path() / "", error.value());
    if (!matches.empty()) return *matches.begin();
    return fs::exists(status) ? std::optional(path) : std::nullopt;
}

std::optional<std::string> ReadAsset(std::string_view name) {
    for (const auto& [overridden, text] : *overrides) {
        if (NameSameAsset(overridden, name)) return text;
    }
    const std::optional<fs::path> path = FindFile(PathOf(name));
    return path ? ReadTextFile(*path) : std::nullopt;
}

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& path) {
    // Not blocking keeps a pipe laid in the file's place from holding the game; it is refused below.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (MeansAbsent(errno)) return std::nullopt;
        ThrowUnreachable(path, errno);
    }
    const OpenFile file(descriptor);
    struct stat info{};
    if (::fstat(descriptor, &info) != 0) ThrowUnreadable(path, errno);
    if (S_ISDIR(info.st_mode)) ThrowUnreadable(path, EISDIR);
    if (!S_ISREG(info.st_mode)) ThrowUnreadable(path, "it is not a regular file");

    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) ThrowUnreadable(path, errno);
        if (read == 0) return text;
        text.append(buffer, static_cast<std::size_t>(read));
    }
}

std::optional<std::string> TextAssets::Load(std::string_view name) {
    std::optional<std::string> text = ReadAsset(name);
    if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

std::optional<std::string> TextAssets::LoadConfig(std::string_view name) {
    return Load(std::string(kConfigPrefix).append(name));
}

std::vector<std::string> TextAssets::List(std::string_view folder) {
    const std::string prefix = fs::path(folder) / "";
    const fs::path root = PathOf(prefix);
    std::set<std::string> names;
    std::error_code error;
    fs::recursive_directory_iterator entries(root, error);
    if (error && !MeansAbsent(error.value())) ThrowUnreachable(root, error.value());
    error.clear();
    // The walk goes into a folder on the step after its entry, so that is the one a failed step could not open.
    fs::path walked = root;
    for (; entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (IsFileOrUnreadable(*entries)) names.insert(prefix + entries->path().lexically_relative(root).string());
        walked = entries->is_directory(ignored) ? entries->path() : root;
    }
    if (error) ThrowUnreadable(walked / "", error.value());
    for (const auto& [overridden, text] : *overrides) {
        std::erase_if(names, [&](const std::string& name) { return NameSameAsset(name, overridden); });
        if (text && overridden.starts_with(prefix)) names.insert(overridden);
    }
    return {names.begin(), names.end()};
}

void TextAssets::Override(std::string_view name, std::optional<std::string> text) {
    std::erase_if(*overrides, [&](const auto& earlier) { return NameSameAsset(earlier.first, name); });
    overrides->emplace(name, std::move(text));
}

}  // namespace mall
