// What a careless operator or another program leaves at the name of one of the game's files: anything but a regular
// file of its own, beside a file of somebody else's that a link may lead to. A hard link is a regular file, but one
// that is somebody else's file too.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace mall {

enum class Obstacle { None, LinkToTheirs, DanglingLink, Pipe, Folder, HardLinkToTheirs };

inline void Put(Obstacle obstacle, const std::filesystem::path& at, const std::filesystem::path& theirs) {
    switch (obstacle) {
        case Obstacle::None: return;
        case Obstacle::LinkToTheirs: return std::filesystem::create_symlink(theirs, at);
        case Obstacle::DanglingLink: return std::filesystem::create_symlink(at.string() + ".nowhere", at);
        case Obstacle::Pipe:
            if (mkfifo(at.c_str(), 0644) != 0) throw std::runtime_error("Cannot make a pipe at " + at.string());
            return;
        case Obstacle::Folder: std::filesystem::create_directory(at), std::ofstream(at / "mine.txt") << "mine"; return;
        case Obstacle::HardLinkToTheirs: return std::filesystem::create_hard_link(theirs, at);
    }
}

// Whether the obstacle is at the path as it was put.
inline bool IsStill(Obstacle obstacle, const std::filesystem::path& at, const std::filesystem::path& theirs) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(at, error);
    switch (obstacle) {
        case Obstacle::None: return true;
        case Obstacle::LinkToTheirs: return fs::is_symlink(status) && fs::read_symlink(at) == theirs;
        case Obstacle::DanglingLink: return fs::is_symlink(status) && !fs::exists(at, error);
        case Obstacle::Pipe: return fs::is_fifo(status);
        case Obstacle::Folder: return fs::is_directory(status) && fs::exists(at / "mine.txt");
        case Obstacle::HardLinkToTheirs: return fs::is_regular_file(status) && fs::equivalent(at, theirs, error);
    }
    return false;
}

inline const char* Describe(Obstacle obstacle) {
    constexpr const char* kNames[] = {"nothing",  "a link to their file",     "a dangling link", "a pipe",
                                      "a folder", "a hard link to their file"};
    return kNames[static_cast<int>(obstacle)];
}

}  // namespace mall
