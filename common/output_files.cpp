/*
 * Writes output either as one file replaced whole or as a set of files moved in under a journal,
 * after checking the destination against the project's own paths. For a set, replace_output_set
 * locks the folder, has the caller fill a scratch folder, writes the journal and passes it to
 * finish_set, which does the moves and removals. The same finish_set replays journals found later
 * through finish_sets, so its steps must stay repeatable. The journal is the turning point: before
 * it the scratch can be thrown away, after it the scratch belongs to the journal. Record and
 * journal are plain text lines kept in the output folder.
 */
#include "output_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "errors.h"
#include "files.h"
#include "project_files.h"

namespace kaldex {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& p, const std::string& what, int err) {
    throw WriteError(p.string() + ": " + what + ": " + std::strerror(err));
}

// weakly_canonical follows links in the part of the path that exists and accepts a tail that does
// not, so a target still to be created can be checked. If it fails, the path is only normalised as
// text and links stay unfollowed.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p).lexically_normal() : r;
}

bool is_drive_folder_name(const fs::path& component) {
    const std::string n = component.string();
    return n.size() == 1 && n[0] >= 'A' && n[0] <= 'F';
}

// The rule `target` breaks, or nothing.
std::string broken_rule(const fs::path& root, const fs::path& target) {
    if (target == root) return "it is the project folder";
    // The path from target to root: with root /w/p and target /w it is "p", so the target is a
    // parent. A leading ".." means root lies elsewhere.
    const fs::path up = root.lexically_relative(target);
    if (!up.empty() && *up.begin() != "..") return "it holds the project folder";
    // With root /w/p, target /w/p/B/GEOMETRY.DAT gives "B/GEOMETRY.DAT": first is "B" and there
    // are two parts, so it lies in drive folder B.
    const fs::path in = target.lexically_relative(root);
    if (in.empty() || *in.begin() == "..") return "";
    const fs::path first = *in.begin();
    if (is_drive_folder_name(first)) {
        const bool itself = std::distance(in.begin(), in.end()) == 1;
        return std::string(itself ? "it is" : "it lies in") + " the drive folder " +
               first.string() + " of the project";
    }
    // Only names directly in the project folder are compared; the same file name inside an
    // ordinary subfolder is allowed.
    if (std::distance(in.begin(), in.end()) == 1) {
        for (std::string_view name : root_files::kAll) {
            if (first == name) return "it is the project's " + std::string(name);
        }
    }
    return "";
}

// The names of an output set's record and journal in its folder.
fs::path record_of(const fs::path& folder, std::string_view writer) {
    return folder / ("." + std::string(writer) + ".set");
}
constexpr std::string_view kJournalSuffix = ".set.jnl";
fs::path journal_of(const fs::path& folder, std::string_view writer) {
    return folder / ("." + std::string(writer) + std::string(kJournalSuffix));
}

// Names read back from a record or journal are joined to the folder and then renamed or unlinked,
// so a slash or ".." would reach outside it, and a NUL would cut the name short in the system
// call.
bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// A missing file gives no lines, so a writer's first set in a folder finds no old names to remove.
std::vector<std::string> lines_of(const fs::path& file) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// One writer at a time in a folder: an flock on the folder itself, released when closed.
class FolderTurn {
  public:
    FolderTurn(const fs::path& folder, bool wait) {
        // The lock belongs to the open descriptor; O_CLOEXEC keeps a program started by exec from
        // inheriting it and holding the folder.
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int r;
        // A signal can interrupt the wait, which is then taken up again; any other failure leaves
        // fd_ at -1 and held() false.
        do r = ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB));
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderTurn() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Journal lines: "scratch NAME", then "put NAME" and "remove NAME", then "end". Only a whole
// journal exists (it is put in place in one step), so one without its end is not this code's.
void finish_set(const fs::path& folder, const fs::path& journal, std::string_view writer) {
    const std::vector<std::string> lines = lines_of(journal);
    std::error_code ec;
    // Two lines, "scratch NAME" and "end", are the shortest valid journal: an empty set, which
    // only removes old files.
    if (lines.size() < 2 || lines.back() != "end" || !lines[0].starts_with("scratch ")) {
        fs::remove(journal, ec);
        return;
    }
    const fs::path scratch = folder / lines[0].substr(8);
    std::string record;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("put ") && plain_name(line.substr(4))) {
            const std::string name = line.substr(4);
            // Put in place already by the stopped run when its scratch copy is gone.
            if (fs::exists(scratch / name, ec) &&
                ::rename((scratch / name).c_str(), (folder / name).c_str()) != 0) {
                fail(folder / name, "cannot write", errno);
            }
            // Names moved by an earlier run are recorded too, so a replay writes the full record
            // and not just the files it moved itself.
            record += name + "\n";
        } else if (line.starts_with("remove ") && plain_name(line.substr(7))) {
            const fs::path gone = folder / line.substr(7);
            // A file already gone counts as removed, since a stopped run may have got this far.
            // Other faults throw with the journal still in place, so the set can be finished
            // later.
            if (::unlink(gone.c_str()) != 0 && errno != ENOENT) fail(gone, "cannot remove", errno);
        }
    }
    const fs::path rec = record_of(folder, writer);
    // The record is replaced while the journal still exists. Were the journal removed first, a
    // stop in between would leave a record that does not match the files.
    replace_whole(rec, record, rec.string());
    fs::remove_all(scratch, ec);
    fs::remove(journal, ec);
    flush_folder(folder, folder.string());
}

void finish_sets(const fs::path& folder) {
    std::error_code ec;
    // Journals are gathered before any is finished, because finish_set adds and removes entries in
    // the folder being listed.
    std::vector<std::pair<fs::path, std::string>> journals;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // The size test demands a writer name between the dot and the suffix. ".KALDEXDW.set.jnl"
        // has 17 characters, and 17 - 1 - 8 leaves the 8 of "KALDEXDW".
        if (name.size() > 1 + kJournalSuffix.size() && name[0] == '.' &&
            name.ends_with(kJournalSuffix)) {
            journals.emplace_back(e.path(),
                                  name.substr(1, name.size() - 1 - kJournalSuffix.size()));
        }
    }
    for (const auto& [journal, writer] : journals) finish_set(folder, journal, writer);
}

std::vector<std::string> files_in(const fs::path& scratch) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(scratch)) {
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    // replace_output_set runs a binary search on these names, so they must be sorted.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void check_output_place(const Config& cfg, const fs::path& target) {
    const std::string rule = broken_rule(resolved(cfg.root), resolved(target));
    if (!rule.empty()) {
        throw OutputRefused(fs::absolute(target).lexically_normal().string() +
                            ": not written: " + rule);
    }
}

void write_output_file(const Config& cfg, const fs::path& target, std::string_view contents) {
    // Checked before any folder is made, so a refused target leaves nothing behind.
    check_output_place(cfg, target);
    const fs::path place = fs::absolute(target).lexically_normal();
    std::error_code ec;
    fs::create_directories(place.parent_path(), ec);
    if (ec) fail(place.parent_path(), "cannot create the folder", ec.value());
    sweep_scratch(place.parent_path(), place.filename().string());
    replace_whole(place, contents, place.string());
}

OutputFile::OutputFile(const fs::path& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) fail(path, "cannot create", errno);
}

// Closes without flushing or reporting faults; a file meant to be kept needs close().
OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view data) {
    write_fully(fd_, data, path_.string());
}

// On the disk before the set's journal is: a power cut after it never finds a file of the set
// short.
void OutputFile::close() {
    const int fd = fd_;
    // Cleared first so the destructor cannot close the descriptor again when this throws. Call
    // close() once: a second call syncs descriptor -1 and throws.
    fd_ = -1;
    const bool kept = ::fdatasync(fd) == 0;
    // Saved because ::close may overwrite errno; a failed sync is the fault reported, even if
    // closing fails too.
    const int err = errno;
    if (::close(fd) != 0 || !kept) fail(path_, "cannot write", kept ? errno : err);
}

std::vector<std::string> replace_output_set(const Config& cfg, const fs::path& folder,
                                            std::string_view writer,
                                            const std::function<void(const fs::path&)>& fill) {
    check_output_place(cfg, folder);
    const fs::path place = fs::absolute(folder).lexically_normal();
    std::error_code ec;
    fs::create_directories(place, ec);
    if (ec) fail(place, "cannot create the folder", ec.value());
    const FolderTurn turn(place, true);
    // Earlier journals are finished before the sweep, as they still need their scratch folders,
    // and before the record is read below, as finishing rewrites it.
    finish_sets(place);
    const std::string own(writer);
    for (const std::string& scratch_of : {own, "." + own + ".set", "." + own + ".set.jnl"})
        sweep_scratch(place, scratch_of);
    const fs::path scratch = scratch_beside(place / std::string(writer), "tmp");
    if (::mkdir(scratch.c_str(), 0755) != 0) fail(scratch, "cannot create the folder", errno);
    std::vector<std::string> names;
    try {
        fill(scratch);
        names = files_in(scratch);
    } catch (...) {
        fs::remove_all(scratch, ec);
        throw;
    }
    std::string journal = "scratch " + scratch.filename().string() + "\n";
    for (const std::string& n : names) journal += "put " + n + "\n";
    // If the record lists a and b and fill wrote b and c, the journal says put b, put c, remove a.
    // Files not in the record are never listed for removal.
    for (const std::string& old : lines_of(record_of(place, writer))) {
        if (plain_name(old) && !std::binary_search(names.begin(), names.end(), old))
            journal += "remove " + old + "\n";
    }
    journal += "end\n";
    const fs::path j = journal_of(place, writer);
    try {
        replace_whole(j, journal, j.string());
    } catch (...) {
        fs::remove_all(scratch, ec);
        throw;
    }
    // Outside the try on purpose: once the journal is in place it refers to the scratch folder,
    // which must survive a failure here for a later run to finish the moves.
    finish_set(place, j, writer);
    return names;
}

void tidy_output_places(const Config& cfg) {
    sweep_scratch(cfg.root);
    tidy_output_folder(drawings_folder(cfg));
    tidy_output_folder(export_folder(cfg));
    // Each format folder is tidied by itself because finish_sets looks only at the folder it is
    // given, not below it.
    for (std::string_view format : kExportFormatFolders)
        tidy_output_folder(export_folder(cfg) / std::string(format));
}

void tidy_output_folder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // Does not wait: a program start should not hang behind a writer that is busy in the folder.
    const FolderTurn turn(folder, false);
    if (!turn.held()) return;
    try {
        finish_sets(folder);
    } catch (const WriteError&) {
        // The next writer in the folder tries again and says why it cannot.
    }
    sweep_scratch(folder);
}

}  // namespace kaldex
