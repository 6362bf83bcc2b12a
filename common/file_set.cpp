#include "file_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "errors.h"

namespace kaldex {

namespace {

constexpr const char* kJournal = "COMMIT.JNL";

std::filesystem::path drive_folder(const Config& cfg) {
    return cfg.root / std::string(1, cfg.drive);
}

// Journal entries name files relative to the drive folder: a plain name is a file of the drive
// folder, and kRootPrefix plus a plain name one of the project root (KALDEX.INF's folder, where
// EQUIV.DAT lives). Nothing else can be reached.
constexpr std::string_view kRootPrefix = "../";

bool plain_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool journal_name(const std::string& name) {
    if (name.starts_with(kRootPrefix)) return plain_name(name.substr(kRootPrefix.size()));
    return plain_name(name);
}

[[noreturn]] void write_failed(const std::string& display, int err) {
    throw WriteError(display + ": cannot write: " + std::strerror(err));
}

// Writes the contents; the file stays open, so that every file of a set is flushed to disk at
// commit time, one after the other, when the file system can do them together.
int write_scratch(const std::filesystem::path& path, std::string_view contents,
                  const std::string& display) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) write_failed(display, errno);
    try {
        write_fully(fd, contents, display);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return fd;
}

void flush_and_close(int fd, const std::string& display) {
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        write_failed(display, err);
    }
    if (::close(fd) != 0) write_failed(display, errno);
}

void apply(const std::filesystem::path& folder, const std::string& op, const std::string& a,
           const std::string& b, const std::string& display) {
    if (op == "DELETE") {
        ::unlink((folder / a).c_str());
    } else if (op == "REPLACE") {
        // A scratch file already renamed by an earlier, interrupted finish is simply gone.
        if (::access((folder / a).c_str(), F_OK) == 0 &&
            ::rename((folder / a).c_str(), (folder / b).c_str()) != 0) {
            throw WriteError(display + ": cannot finish saving " + b + ": " + std::strerror(errno));
        }
    }
}

}  // namespace

FileSet::FileSet(const Config& cfg) : cfg_(cfg) {}

FileSet::~FileSet() {
    for (const Change& c : changes_) {
        if (c.unflushed_fd >= 0) ::close(c.unflushed_fd);
    }
    if (committed_) return;
    for (const Change& c : changes_) {
        if (!c.remove && c.discard) ::unlink(c.scratch.c_str());
    }
}

std::string FileSet::journal_name_of(const std::filesystem::path& file) const {
    const std::string name = file.filename().string();
    if (plain_name(name)) {
        if (file.parent_path() == drive_folder(cfg_)) return name;
        if (file.parent_path() == cfg_.root) return std::string(kRootPrefix) + name;
    }
    throw std::invalid_argument("a file set changes files of the data drive or the project root");
}

void FileSet::check_in_project(const ProjectFile& f) const {
    journal_name_of(f.path);
}

void FileSet::replace(const ProjectFile& target, std::string_view contents) {
    check_in_project(target);
    std::error_code ec;
    std::filesystem::create_directories(target.path.parent_path(), ec);
    std::filesystem::path scratch = scratch_beside(target.path, "new");
    changes_.push_back({scratch, target.path, target.display, true, false, -1});
    int fd = write_scratch(scratch, contents, target.display);
    if (contents.empty()) {
        ::close(fd);  // no data to lose
    } else {
        changes_.back().unflushed_fd = fd;
    }
}

void FileSet::adopt(const ProjectFile& scratch, const ProjectFile& target,
                    bool discard_if_abandoned) {
    check_in_project(scratch);
    check_in_project(target);
    changes_.push_back(
        {scratch.path, target.path, target.display, discard_if_abandoned, false, -1});
}

void FileSet::remove(const ProjectFile& target) {
    check_in_project(target);
    changes_.push_back({{}, target.path, target.display, false, true, -1});
}

void FileSet::commit() {
    std::string journal;
    for (const Change& c : changes_) {
        journal += c.remove ? "DELETE " + journal_name_of(c.target) + "\n"
                            : "REPLACE " + journal_name_of(c.scratch) + " " +
                                  journal_name_of(c.target) + "\n";
    }
    ProjectFile j = commit_journal(cfg_);
    const std::filesystem::path folder = drive_folder(cfg_);
    for (Change& c : changes_) {
        if (c.unflushed_fd < 0) continue;
        int fd = c.unflushed_fd;
        c.unflushed_fd = -1;
        flush_and_close(fd, c.display);
    }
    const std::filesystem::path staged = folder / ".COMMIT.JNL.new";
    flush_and_close(write_scratch(staged, journal, j.display), j.display);
    // The journal is on disk before it takes effect; the renames that follow are recorded by
    // the file system in the order they are made.
    if (::rename(staged.c_str(), j.path.c_str()) != 0) {
        throw WriteError(j.display + ": cannot write: " + std::strerror(errno));
    }
    committed_ = true;
    for (const Change& c : changes_) {
        apply(folder, c.remove ? "DELETE" : "REPLACE",
              journal_name_of(c.remove ? c.target : c.scratch), journal_name_of(c.target),
              j.display);
    }
    delete_file(j);
}

ProjectFile commit_journal(const Config& cfg) {
    return project_file(cfg, kJournal);
}

namespace {

// Scratch files of saves that a stop cut short before their journal was written: their targets
// never changed, so they are only litter. In the project root, which is the user's folder, only
// a file set's own scratch files (".new") are taken.
void remove_stale_scratch(const std::filesystem::path& folder, bool temporary_files_too) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        bool scratch = name.size() > 4 && name[0] == '.' &&
                       ((temporary_files_too && name.ends_with(".tmp")) || name.ends_with(".new"));
        if (scratch) std::filesystem::remove(e.path(), ec);
    }
}

void remove_stale_scratch(const Config& cfg) {
    remove_stale_scratch(drive_folder(cfg), true);
    remove_stale_scratch(cfg.root, false);
}

}  // namespace

void finish_interrupted_commit(const Config& cfg) {
    ProjectFile j = commit_journal(cfg);
    if (!std::filesystem::exists(j.path)) {
        remove_stale_scratch(cfg);
        return;
    }
    std::istringstream in(read_file(j));
    std::string line;
    struct Entry {
        std::string op, a, b;
    };
    std::vector<Entry> entries;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Entry e;
        words >> e.op >> e.a >> e.b;
        bool ok = (e.op == "DELETE" && journal_name(e.a) && e.b.empty()) ||
                  (e.op == "REPLACE" && journal_name(e.a) && journal_name(e.b));
        if (!ok) throw DataError(j.display + ": damaged journal of an unfinished save");
        entries.push_back(e);
    }
    for (const Entry& e : entries) apply(drive_folder(cfg), e.op, e.a, e.b, j.display);
    delete_file(j);
    remove_stale_scratch(cfg);
}

}  // namespace kaldex
