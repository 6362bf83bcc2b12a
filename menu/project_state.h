#pragma once
// What the answers of an option screen are about: the project's geometry, load and result files
// as they stood when the screen was shown. Every writer replaces such a file whole or rewrites
// it (an import while MENU waits between programs, another terminal's entry screens), so a
// changed file shows in its identity, size or time of change, and the screen starts over
// instead of applying answers about files that are gone.
#include <compare>
#include <cstdint>
#include <vector>

#include "common/config.h"

namespace kaldex::menu {

class ProjectState {
  public:
    static ProjectState of(const Config& cfg);
    bool operator==(const ProjectState&) const = default;

  private:
    struct FileState {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1, changed_ns = 0;  // size -1: no such file
        bool operator==(const FileState&) const = default;
    };
    std::vector<FileState> files_;
};

}  // namespace kaldex::menu
