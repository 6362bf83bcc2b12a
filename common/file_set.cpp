#include "file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "content_sum.h"
#include "errors.h"
#include "file_limits.h"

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

// One flush of the file system that holds the folder: the data of every file written so far.
void flush_file_system(const std::filesystem::path& folder, const std::string& display) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) write_failed(display, errno);
    bool ok = ::syncfs(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok) write_failed(display, err);
}

bool same_file_system(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

std::string sum_text(std::uint64_t sum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
    return text;
}

// The journal's last line, "END" and the sum of the lines before it: a journal that a power cut
// left cut short is told from a whole one (a journal of an older version has no such line).
constexpr std::string_view kEnd = "END ";
std::string journal_end(const std::string& lines) {
    return std::string(kEnd) + sum_text(content_sum(lines)) + "\n";
}

// The whole contents of a file the set itself wrote (no check against the record).
std::string read_whole(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) throw WriteError(file.filename().string() + ": cannot read back");
    std::string bytes;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

// A journal entry: REPLACE scratch target length sum, or DELETE target.
struct Entry {
    std::string op, a, b;
    std::optional<SavedContents> saved;  // absent in a journal of an older version
};

std::filesystem::path file_of(const std::filesystem::path& drive, const std::string& name) {
    return name.starts_with(kRootPrefix) ? drive.parent_path() / name.substr(kRootPrefix.size())
                                         : drive / name;
}

std::string display_of(const std::filesystem::path& drive, const std::string& name) {
    if (name.starts_with(kRootPrefix)) return name.substr(kRootPrefix.size());
    return drive.filename().string() + ":" + name;
}

bool holds(const std::filesystem::path& file, const SavedContents& saved) {
    if (::access(file.c_str(), R_OK) != 0) return false;
    const SavedContents now = saved_contents(read_whole(file));
    return now.size == saved.size && now.sum == saved.sum;
}

// `swap`: the new file is unflushed (a set of derived files only), see swap_into_place.
void apply(const std::filesystem::path& drive, const Entry& e, const std::string& journal,
           bool swap) {
    if (e.op == "DELETE") {
        ::unlink(file_of(drive, e.a).c_str());
        return;
    }
    // A scratch file already renamed by an earlier, interrupted finish is simply gone; one
    // already swapped into place holds the old contents, and goes.
    const std::filesystem::path from = file_of(drive, e.a), to = file_of(drive, e.b);
    if (::access(from.c_str(), F_OK) != 0) return;
    if (e.saved && holds(to, *e.saved)) {
        ::unlink(from.c_str());
        return;
    }
    if (swap ? !swap_into_place(from, to) : ::rename(from.c_str(), to.c_str()) != 0) {
        throw WriteError(journal + ": cannot finish saving " + e.b + ": " + std::strerror(errno));
    }
}

}  // namespace

FileSet::FileSet(const Config& cfg) : cfg_(cfg) {}

FileSet::~FileSet() {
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
    changes_.push_back({scratch, target.path, target.display, true, false, false, std::nullopt});
    write_unflushed(scratch, contents, target.display);
    changes_.back().saved = saved_contents(contents);
}

void FileSet::adopt(const ProjectFile& scratch, const ProjectFile& target,
                    bool discard_if_abandoned) {
    check_in_project(scratch);
    check_in_project(target);
    changes_.push_back({scratch.path, target.path, target.display, discard_if_abandoned, false,
                        false, std::nullopt});
}

void FileSet::remove(const ProjectFile& target) {
    check_in_project(target);
    changes_.push_back({{}, target.path, target.display, false, true, false, std::nullopt});
}

void FileSet::record_in_place(const ProjectFile& target) {
    check_in_project(target);
    if (!is_checked_file(target.path)) {
        throw std::invalid_argument("only a derived file is recorded in place");
    }
    changes_.push_back({{}, target.path, target.display, false, false, true, std::nullopt});
}

// A set that cannot be saved whole is refused before anything changes: a target must be a file
// or nothing, in a folder this program can write to.
void FileSet::check_targets() const {
    // A set's targets share a folder or two: each is asked once whether it can be written.
    std::vector<std::filesystem::path> writable;
    for (const Change& c : changes_) {
        auto refuse = [&](const std::string& why) {
            throw WriteError(c.display + ": cannot save: " + why + "; nothing was saved");
        };
        struct stat st {};
        if (::lstat(c.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            refuse(S_ISDIR(st.st_mode) ? "a folder has its name" : "it is not a regular file");
        }
        std::filesystem::path folder = c.target.parent_path();
        if (std::find(writable.begin(), writable.end(), folder) == writable.end()) {
            if (::access(folder.c_str(), W_OK) != 0) {
                refuse("its folder cannot be written (" + std::string(std::strerror(errno)) + ")");
            }
            writable.push_back(std::move(folder));
        }
        if (!c.remove && !c.in_place && ::access(c.scratch.c_str(), F_OK) != 0) {
            refuse("its new contents are missing");
        }
    }
}

namespace {

// A file written in place was recorded by its writer on closing, from the contents it left: that
// entry stands unless the file has another length since (cut to size after it was closed), so
// the file is not read and summed a second time.
std::optional<SavedContents> recorded_on_closing(const DerivedRecord& record,
                                                 const std::string& name,
                                                 const std::filesystem::path& file) {
    const auto it = record.find(name);
    struct stat st {};
    if (it == record.end() || it->second.size == kPending.size || ::stat(file.c_str(), &st) != 0 ||
        static_cast<std::uintmax_t>(st.st_size) != it->second.size) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

// The record of the derived files of the data drive changes with them, in the same set.
void FileSet::add_derived_record() {
    const std::filesystem::path drive = drive_folder(cfg_);
    bool derived = false;
    for (const Change& c : changes_) {
        derived = derived || (c.target.parent_path() == drive && is_checked_file(c.target));
    }
    if (!derived) return;
    const FolderRecord was = read_derived_record(drive);
    DerivedRecord record = current_record(drive, was);
    bool changed = was.present && !was.readable;
    for (Change& c : changes_) {
        if (c.target.parent_path() != drive || !is_checked_file(c.target)) continue;
        const std::string name = c.target.filename().string();
        if (c.remove) {
            changed = (record.erase(name) > 0 && was.present) || changed;
            continue;
        }
        if (!c.saved && c.in_place) c.saved = recorded_on_closing(record, name, c.target);
        if (!c.saved) c.saved = saved_contents(read_whole(c.in_place ? c.target : c.scratch));
        record[name] = *c.saved;
        changed = true;
    }
    if (!changed) return;
    first_record_ = !was.present;
    replace(project_file(cfg_, kDerivedRecordName), derived_record_text(record));
}

// A set of derived files of the data drive only is not flushed: a power cut may lose any of its
// data, which the sums in the journal and in the record of derived files then reveal.
bool FileSet::derived_only() const {
    for (const Change& c : changes_) {
        if (c.target.parent_path() != drive_folder(cfg_) || !is_derived_file(c.target)) {
            return false;
        }
    }
    return true;
}

void FileSet::commit() {
    add_derived_record();
    check_targets();
    const std::filesystem::path folder = drive_folder(cfg_);
    ProjectFile j = commit_journal(cfg_);
    std::string journal;
    bool typed = false, root = false;
    for (Change& c : changes_) {
        typed = typed || !is_derived_file(c.target);
        root = root || c.target.parent_path() == cfg_.root;
        if (c.in_place) continue;
        if (c.remove) {
            journal += "DELETE " + journal_name_of(c.target) + "\n";
            continue;
        }
        if (!c.saved) c.saved = saved_contents(read_whole(c.scratch));
        journal += "REPLACE " + journal_name_of(c.scratch) + " " + journal_name_of(c.target) + " " +
                   std::to_string(c.saved->size) + " " + sum_text(c.saved->sum) + "\n";
    }
    journal += journal_end(journal);
    const std::filesystem::path staged = scratch_beside(j.path, "new");
    write_unflushed(staged, journal, j.display);
    // One flush puts every new file and the journal on disk before the journal takes effect;
    // the renames that follow are recorded by the file system in the order they are made.
    try {
        // Without a record the drive's derived files are read as they are, so the set that
        // makes the first one is flushed like any other.
        if (!derived_only() || first_record_) {
            flush_file_system(folder, j.display);
            if (root && !same_file_system(folder, cfg_.root)) {
                flush_file_system(cfg_.root, j.display);
            }
        }
    } catch (...) {
        ::unlink(staged.c_str());
        throw;
    }
    if (::rename(staged.c_str(), j.path.c_str()) != 0) {
        int err = errno;
        ::unlink(staged.c_str());
        write_failed(j.display, err);
    }
    committed_ = true;
    const bool swap = derived_only();
    for (const Change& c : changes_) {
        if (c.in_place) continue;
        Entry e{c.remove ? "DELETE" : "REPLACE", journal_name_of(c.remove ? c.target : c.scratch),
                journal_name_of(c.target), std::nullopt};
        apply(folder, e, j.display, swap);
    }
    // A file a user typed must not come back as it was after a power cut: its folder's renames
    // are flushed before the save is reported as done.
    if (typed) {
        flush_folder(folder, j.display);
        if (root) flush_folder(cfg_.root, j.display);
    }
    delete_file(j);
}

ProjectFile commit_journal(const Config& cfg) {
    return project_file(cfg, kJournal);
}

namespace {

void remove_stale_scratch(const Config& cfg) {
    sweep_scratch(drive_folder(cfg));
    sweep_scratch(cfg.root);
}

// What a power cut may leave of a journal that was not flushed: nothing, zeros, or lines cut
// short. A journal a program wrote whole has none of these (a typed set's is flushed before it
// takes effect, so only a set of derived files can leave one).
bool lost_to_power_cut(const std::string& text) {
    if (text.empty() || text.back() != '\n' || text.find('\0') != std::string::npos) return true;
    const std::size_t end = text.rfind(kEnd);
    if (end == std::string::npos || (end > 0 && text[end - 1] != '\n')) return false;
    return text.substr(end) != journal_end(text.substr(0, end));
}

std::vector<Entry> read_journal(const ProjectFile& j, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::vector<Entry> entries;
    while (std::getline(in, line)) {
        if (line.starts_with(kEnd)) break;
        std::istringstream words(line);
        Entry e;
        std::string size, sum, extra;
        words >> e.op >> e.a >> e.b >> size >> sum >> extra;
        bool ok = (e.op == "DELETE" && journal_name(e.a) && e.b.empty()) ||
                  (e.op == "REPLACE" && journal_name(e.a) && journal_name(e.b));
        if (ok && e.op == "REPLACE" && !size.empty()) {
            char* end_size = nullptr;
            char* end_sum = nullptr;
            const unsigned long long length = std::strtoull(size.c_str(), &end_size, 10);
            const unsigned long long value = std::strtoull(sum.c_str(), &end_sum, 16);
            ok = *end_size == '\0' && sum.size() == 16 && *end_sum == '\0' && extra.empty();
            e.saved = SavedContents{length, value};
        }
        if (!ok) throw DataError(j.display + ": damaged journal of an unfinished save");
        entries.push_back(e);
    }
    return entries;
}

bool only_derived(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        const std::string& target = e.op == "DELETE" ? e.a : e.b;
        if (target.starts_with(kRootPrefix) || !is_derived_file(target)) return false;
    }
    return true;
}

// A new file that is not there, or not as the journal lists it, when it is not already in place.
bool new_file_lost(const std::filesystem::path& drive, const Entry& e, bool check_contents) {
    if (e.op != "REPLACE") return false;
    const std::filesystem::path scratch = file_of(drive, e.a);
    if (::access(scratch.c_str(), F_OK) == 0) {
        return check_contents && e.saved && !holds(scratch, *e.saved) &&
               !holds(file_of(drive, e.b), *e.saved);
    }
    return e.saved && !holds(file_of(drive, e.b), *e.saved);
}

// The set cannot be finished: its targets go (the record of derived files stays, still judging
// whatever it lists), so that the analysis reads as not done rather than half done.
void drop(const std::filesystem::path& drive, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (e.op == "DELETE") {
            ::unlink(file_of(drive, e.a).c_str());
            continue;
        }
        ::unlink(file_of(drive, e.a).c_str());
        if (e.b != kDerivedRecordName) ::unlink(file_of(drive, e.b).c_str());
    }
}

}  // namespace

void finish_interrupted_commit(const Config& cfg) {
    ProjectFile j = commit_journal(cfg);
    if (!std::filesystem::exists(j.path)) {
        remove_stale_scratch(cfg);
        return;
    }
    const std::filesystem::path drive = drive_folder(cfg);
    const std::string text = read_file_within(j, journal_size_limit());
    if (lost_to_power_cut(text)) {
        delete_file(j);
        remove_stale_scratch(cfg);
        return;
    }
    const std::vector<Entry> entries = read_journal(j, text);
    // Every new file must be there, or already in its place: a set is finished whole or not at
    // all, and the journal stays for the user to see what was lost. A set of derived files only
    // was not flushed, so its new files are checked to the byte, and one that cannot be finished
    // is dropped rather than left in the way of every program.
    const bool derived = only_derived(entries);
    for (const Entry& e : entries) {
        if (!new_file_lost(drive, e, derived)) continue;
        if (derived) {
            drop(drive, entries);
            delete_file(j);
            remove_stale_scratch(cfg);
            return;
        }
        throw DataError(j.display + ": cannot finish the unfinished save: the new " +
                        display_of(drive, e.b) + " is missing (the journal is kept)");
    }
    for (const Entry& e : entries) apply(drive, e, j.display, derived);
    if (!derived) {
        flush_folder(drive, j.display);
        flush_folder(cfg.root, j.display);
    }
    delete_file(j);
    remove_stale_scratch(cfg);
}

}  // namespace kaldex
