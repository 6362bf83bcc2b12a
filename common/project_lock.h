#pragma once
// One program at a time per project: a program that writes a project's files holds an exclusive
// advisory lock (flock) on KALDEX.LCK beside KALDEX.INF for as long as it writes; a program that
// only reads holds a shared one. The lock file holds its holder's name and process id, so a
// program that finds the project busy can say who has it.
//
// The lock passes on: its descriptor stays open across exec and in children, and the variable
// KALDEX_LOCK_FD names it. A program that finds the variable naming this project's lock holds
// the lock already and never locks again (a chain never waits for itself, a child never for its
// parent). The lock dies with the last process holding the descriptor, so a killed program
// never leaves the project locked.
#include <filesystem>
#include <string>
#include <string_view>

#include "errors.h"

namespace kaldex {

inline constexpr const char* kLockFileName = "KALDEX.LCK";
inline constexpr const char* kLockVariable = "KALDEX_LOCK_FD";

// Another program holds the project. The message is the one line to show, e.g.
// "KALDEX.LCK: the project is in use by KALDEX07 (process 1234)".
struct ProjectInUse : WriteError {
    using WriteError::WriteError;
};

enum class ProjectUse { reads, writes };

class ProjectLock {
  public:
    ProjectLock() = default;  // holds nothing
    ~ProjectLock() { release(); }
    ProjectLock(ProjectLock&& other) noexcept;
    ProjectLock& operator=(ProjectLock&& other) noexcept;
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // The lock of the project in `root` for the program `holder`, never waiting: the one this
    // process holds already when KALDEX_LOCK_FD names it (kept as it is, exclusive or shared,
    // except that a shared one is given up and an exclusive one taken when `use` writes), else
    // a new one. Throws ProjectInUse when another program holds it, WriteError when the lock
    // file cannot be made for writing.
    static ProjectLock take(const std::filesystem::path& root, std::string_view holder,
                            ProjectUse use);
    // The exclusive lock if no other program holds the project, else one holding nothing.
    static ProjectLock try_exclusive(const std::filesystem::path& root, std::string_view holder);

    // Records `holder` and this process as the holder again, once a child that inherited the
    // exclusive lock (and recorded itself) has ended.
    void name_holder(std::string_view holder) const;

    bool held() const { return fd_ >= 0; }
    bool exclusive() const { return held() && exclusive_; }
    // Closes this process's descriptor: the lock ends unless a child or a parent still holds it.
    void release();

  private:
    ProjectLock(int fd, bool exclusive) : fd_(fd), exclusive_(exclusive) {}
    int fd_ = -1;
    bool exclusive_ = false;
};

// For the common writers: while a file of a project (beside KALDEX.INF or in a drive folder
// beside it) is written by a process that holds no lock of it (MENU between programs), the
// exclusive lock; holds nothing otherwise. Throws ProjectInUse.
ProjectLock lock_for_writing(const std::filesystem::path& file);

// True when this process holds the lock of the project in `root` (its own or inherited).
bool holds_project_lock(const std::filesystem::path& root);

}  // namespace kaldex
