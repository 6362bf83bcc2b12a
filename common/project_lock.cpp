#include "project_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "project_files.h"

namespace kaldex {

namespace {

// KALDEX_LOCK_FD holds the descriptor's number, followed by " shared" for a shared lock.
constexpr std::string_view kSharedMark = " shared";

struct InheritedLock {
    int fd;
    bool exclusive;
};

bool same_file(int fd, const std::filesystem::path& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::optional<InheritedLock> inherited_lock(const std::filesystem::path& lock_file) {
    const char* value = std::getenv(kLockVariable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(value, &end, 10);
    if (errno != 0 || end == value || fd < 0 || fd > 65535) return std::nullopt;
    const std::string_view rest(end);
    if (!rest.empty() && rest != kSharedMark) return std::nullopt;
    if (!same_file(static_cast<int>(fd), lock_file)) return std::nullopt;
    return InheritedLock{static_cast<int>(fd), rest.empty()};
}

void name_in_environment(int fd, bool exclusive) {
    std::string value = std::to_string(fd);
    if (!exclusive) value += kSharedMark;
    ::setenv(kLockVariable, value.c_str(), 1);
}

void record_holder(int fd, std::string_view holder) {
    const std::string line = std::string(holder) + " " + std::to_string(::getpid()) + "\n";
    // The record only serves the message of a program that finds the project busy: a failure
    // to write it is no reason to stop.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, line.data(), line.size(), 0) < 0) return;
}

// "KALDEX07 (process 1234)", "kaldex analyse (process 1234)", or "another program" when the
// record is unreadable. The process id is the last word: a command's name has a space.
std::string holder_of(int fd) {
    char buf[96] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return "another program";
    std::string_view text(buf, static_cast<std::size_t>(n));
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::size_t space = text.rfind(' ');
    if (space == 0 || space == std::string_view::npos) return "another program";
    const std::string_view name = text.substr(0, space);
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == ' ')) {
            return "another program";
        }
    }
    const long pid = std::strtol(buf + space + 1, nullptr, 10);
    if (pid <= 0) return std::string(name);
    return std::string(name) + " (process " + std::to_string(pid) + ")";
}

bool lock_now(int fd, bool exclusive) {
    while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

ProjectLock::ProjectLock(ProjectLock&& other) noexcept
    : fd_(other.fd_), exclusive_(other.exclusive_) {
    other.fd_ = -1;
}

ProjectLock& ProjectLock::operator=(ProjectLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        exclusive_ = other.exclusive_;
        other.fd_ = -1;
    }
    return *this;
}

// Closing, never unlocking: flock(LOCK_UN) would end the lock for a parent or child that shares
// the descriptor too.
void ProjectLock::release() {
    if (fd_ < 0) return;
    const char* value = std::getenv(kLockVariable);
    if (value != nullptr && std::strtol(value, nullptr, 10) == fd_) ::unsetenv(kLockVariable);
    ::close(fd_);
    fd_ = -1;
}

ProjectLock ProjectLock::take(const std::filesystem::path& root, std::string_view holder,
                              ProjectUse use) {
    const std::filesystem::path path = root / kLockFileName;
    const bool writes = use == ProjectUse::writes;
    if (std::optional<InheritedLock> held = inherited_lock(path)) {
        if (held->exclusive || !writes) {
            if (held->exclusive) record_holder(held->fd, holder);
            return ProjectLock(held->fd, held->exclusive);
        }
        // A reader handed over to a program that writes: the shared lock is given up and the
        // exclusive one taken like any other program's (never converted in place).
        ProjectLock(held->fd, false).release();
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0 && !writes) {
        fd = ::open(path.c_str(), O_RDONLY);
        // A project whose folder nobody may write to needs no lock to be read.
        if (fd < 0) return ProjectLock();
    }
    if (fd < 0) {
        throw WriteError(std::string(kLockFileName) + ": cannot write: " + std::strerror(errno));
    }
    if (!lock_now(fd, writes)) {
        const std::string who = holder_of(fd);
        ::close(fd);
        throw ProjectInUse(std::string(kLockFileName) + ": the project is in use by " + who);
    }
    record_holder(fd, holder);
    name_in_environment(fd, writes);
    return ProjectLock(fd, writes);
}

void ProjectLock::name_holder(std::string_view holder) const {
    if (exclusive()) record_holder(fd_, holder);
}

ProjectLock ProjectLock::try_exclusive(const std::filesystem::path& root, std::string_view holder) {
    try {
        return take(root, holder, ProjectUse::writes);
    } catch (const ProjectInUse&) {
        return ProjectLock();
    }
}

ProjectLock lock_for_writing(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path root = file.parent_path();
    if (root.empty()) root = ".";
    if (!std::filesystem::exists(config_file(root).path, ec)) {
        const std::string drive = root.filename().string();
        root = root.parent_path();
        if (root.empty()) root = ".";
        const bool drive_folder = drive.size() == 1 && drive[0] >= 'A' && drive[0] <= 'F';
        if (!drive_folder || !std::filesystem::exists(config_file(root).path, ec)) return {};
    }
    if (holds_project_lock(root)) return {};
    return ProjectLock::take(root, program_invocation_short_name, ProjectUse::writes);
}

bool holds_project_lock(const std::filesystem::path& root) {
    return inherited_lock(root / kLockFileName).has_value();
}

}  // namespace kaldex
