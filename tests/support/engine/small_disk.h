// A disk of a given size, at a folder, for as long as the object lives: a memory filesystem mounted where the test
// program may mount one. The mount is seen by this program alone, and goes with it however it ends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <sched.h>
#include <sys/mount.h>

namespace mall {

class SmallDisk {
public:
    // Nothing if mounting is refused here, as it is to a program without the right to.
    static std::unique_ptr<SmallDisk> Mount(const std::filesystem::path& folder, std::size_t bytes) {
        std::filesystem::create_directories(folder);
        if (!HasMountsOfItsOwn()) return nullptr;
        const std::string options = fmt::format("size={}", bytes);
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return nullptr;
        return std::unique_ptr<SmallDisk>(new SmallDisk(folder));
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    // Files still open keep what they hold until they are closed.
    ~SmallDisk() { umount2(folder_.c_str(), MNT_DETACH); }

private:
    explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Mounts made after this stay in the program: none reaches the rest of the machine, even where mounts are shared.
    static bool HasMountsOfItsOwn() {
        static const bool hasThem =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return hasThem;
    }

    std::filesystem::path folder_;
};

}  // namespace mall
