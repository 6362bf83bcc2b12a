/*
 * Reads, replaces and removes whole project files, and gives record-numbered access to files
 * changed in place. New contents for a whole file normally go to a scratch file that is flushed
 * and then renamed over the target. Functions that change a project file make its folder, take the
 * write lock, drop its entry in the record of derived files, change it, and enter the new contents
 * last. Reading goes the other way: the bytes are checked against that record before the caller
 * gets them. Unusable input is reported as DataError and failed output as WriteError, both under
 * the display name.
 */
#include "files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "derived_files.h"
#include "errors.h"
#include "float_store.h"
#include "numfmt.h"
#include "project_lock.h"

namespace kaldex {

namespace {

// The error number comes in by value, so building the message cannot change what is reported.
[[noreturn]] void write_failed(const ProjectFile& f, int err) {
    throw WriteError(f.display + ": cannot write: " + std::strerror(err));
}

// A folder that already exists is no error, so writers can call this every time.
void ensure_folder(const ProjectFile& f) {
    std::error_code ec;
    std::filesystem::create_directories(f.path.parent_path(), ec);
    if (ec) throw WriteError(f.display + ": cannot create its folder: " + ec.message());
}

}  // namespace

// The process id tells the start-up sweep whose scratch file it is (one of a live program is
// left alone); the count tells apart the scratch files of one program.
std::filesystem::path scratch_beside(const std::filesystem::path& target, std::string_view suffix) {
    // Shared by all threads, so no two calls in a process get the same number. Target LOAD.DAT
    // with suffix tmp in process 4711 gives .LOAD.DAT.4711.1.tmp first. Staying in the target's
    // folder keeps both on one file system, which rename needs.
    static std::atomic<unsigned> count{0};
    return target.parent_path() /
           ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
            std::to_string(count.fetch_add(1) + 1) + "." + std::string(suffix));
}

// Three answers: nothing when the name is not a scratch name, 0 when it is one without a usable
// process id, otherwise the id. For .LOAD.DAT.4711.2.tmp the suffix is cut, 2 is taken off as the
// count, then 4711 as the id, leaving .LOAD.DAT.
std::optional<long> scratch_holder(std::string_view name) {
    // Each suffix must be four characters long, because the cut below removes exactly four.
    constexpr std::string_view kSuffixes[] = {".tmp", ".new", ".old"};
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    bool suffix = false;
    for (std::string_view s : kSuffixes) suffix = suffix || name.ends_with(s);
    if (!suffix) return std::nullopt;
    // .NAME.<pid>.<count>.<suffix>; an older version's .NAME.<random>.<suffix> has no holder.
    std::string_view rest = name.substr(0, name.size() - 4);
    // Takes the number after the last dot off the end of the text; on failure the text stays as it
    // was.
    auto number_before = [](std::string_view& text) -> std::optional<long> {
        const std::size_t dot = text.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == text.size()) return std::nullopt;
        long value = 0;
        for (char c : text.substr(dot + 1)) {
            // Tested before the next digit is added, so the value cannot pass 1000000009 and fits
            // a 32-bit long.
            if (c < '0' || c > '9' || value > 100000000L) return std::nullopt;
            value = value * 10 + (c - '0');
        }
        text = text.substr(0, dot);
        return value;
    };
    if (!number_before(rest)) return std::nullopt;
    const std::optional<long> pid = number_before(rest);
    // Something besides the leading dot must remain as the target's name: .4711.2.tmp leaves
    // nothing and gives 0.
    return pid && rest.size() > 1 ? *pid : 0;
}

// An empty named_after sweeps the scratch files of every target in the folder. A folder that
// cannot be opened yields no entries, so nothing happens.
void sweep_scratch(const std::filesystem::path& folder, std::string_view named_after) {
    std::error_code ec;
    const std::string prefix = "." + std::string(named_after) + ".";
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!named_after.empty() && !name.starts_with(prefix)) continue;
        const std::optional<long> holder = scratch_holder(name);
        if (!holder) continue;
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does,
        // under another user. The test for a positive id must come first: kill with 0 addresses
        // the caller's own process group and would make files without a holder look alive.
        const bool alive =
            *holder > 0 && (::kill(static_cast<pid_t>(*holder), 0) == 0 || errno == EPERM);
        if (alive) continue;
        // A folder is an output set that never got its journal (output_files.h).
        if (e.is_directory(ec) && !e.is_symlink(ec)) {
            std::filesystem::remove_all(e.path(), ec);
        } else if (e.is_regular_file(ec)) {
            std::filesystem::remove(e.path(), ec);
        }
    }
}

// A rename changes the folder, not the file, so flushing the file alone does not make its new name
// last.
void flush_folder(const std::filesystem::path& folder, const std::string& display) {
    // The parent path of a bare file name is empty and stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) throw WriteError(display + ": cannot write: " + std::strerror(errno));
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) throw WriteError(display + ": cannot write: " + std::strerror(err));
}

// One write may take only part of the data, so the loop goes on from where it stopped. A signal
// just means another try; a result of zero counts as failure, or the loop might not end.
void write_fully(int fd, std::string_view data, const std::string& display) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw WriteError(display + ": cannot write: " + std::strerror(errno));
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Takes no lock and makes no entry for derived files; the data may still be only in memory on
// return, so flushing is left to the caller. A write that fails half-way removes the file.
void write_unflushed(const std::filesystem::path& path, std::string_view contents,
                     const std::string& display) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw WriteError(display + ": cannot write: " + std::strerror(errno));
    try {
        write_fully(fd, contents, display);
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) throw WriteError(display + ": cannot write: " + std::strerror(errno));
}

// Drive B and name COMMIT.JNL give the path B/COMMIT.JNL under the root, shown to the user as
// B:COMMIT.JNL.
ProjectFile project_file(const Config& cfg, std::string_view name) {
    return {cfg.root / std::string(1, cfg.drive) / std::string(name),
            std::string(1, cfg.drive) + ":" + std::string(name)};
}

// case_index must be a valid index into kCaseCodes.
ProjectFile case_file(const Config& cfg, int case_index, std::string_view suffix) {
    return project_file(cfg, std::string(kCaseCodes[case_index]) + std::string(suffix));
}

ProjectFile local_file(const Config& cfg, std::string_view name) {
    return {cfg.root / std::string(name), std::string(name)};
}

std::string read_file(const ProjectFile& f) {
    int fd = ::open(f.path.c_str(), O_RDONLY);
    if (fd < 0) throw DataError(f.display + ": file not found");
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw DataError(f.display + ": cannot read: " + std::strerror(err));
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The check runs on the very bytes returned, so the file cannot change between check and use.
    check_derived(f.path, f.display, out);
    return out;
}

// A size that cannot be read counts as nothing there.
bool empty_or_missing(const ProjectFile& f) {
    std::error_code ec;
    auto size = std::filesystem::file_size(f.path, ec);
    return ec || size == 0;
}

// Truncates in place, without a scratch file or a flush.
void empty_file(const ProjectFile& f) {
    ensure_folder(f);
    const ProjectLock lock = lock_for_writing(f.path);
    forget_derived(f.path);
    int fd = ::open(f.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) write_failed(f, errno);
    ::close(fd);
    remember_derived(f.path, "");
}

// A missing file is no error, and a failed removal is not reported.
void delete_file(const ProjectFile& f) {
    std::error_code ec;
    if (std::filesystem::exists(f.path, ec)) forget_derived(f.path);
    std::filesystem::remove(f.path, ec);
}

namespace {

// The scratch copy, flushed, renamed over the target. Throws WriteError naming `display`.
void put_in_place(const std::filesystem::path& path, std::string_view contents,
                  const std::string& display) {
    const auto failed = [&](int err) {
        throw WriteError(display + ": cannot write: " + std::strerror(err));
    };
    std::filesystem::path tmp = scratch_beside(path, "tmp");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) failed(errno);
    try {
        write_fully(fd, contents, display);
        // Inside the try block, so a failed flush also removes the scratch file.
        if (::fsync(fd) != 0) failed(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // Outside the try block, whose handler closes fd: a descriptor must not be closed twice.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        failed(err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        failed(err);
    }
}

}  // namespace

// The scratch file is flushed to disk before the rename, so the target never names a file whose
// data is not yet written; for a file a user typed the folder is flushed after the rename too,
// so that a save reported as done survives a power cut (the old file cannot come back). A
// derived file is not worth that second flush: the analysis makes it again.
void replace_file(const ProjectFile& f, std::string_view contents) {
    ensure_folder(f);
    const ProjectLock lock = lock_for_writing(f.path);
    // Dropped before the change and entered again only after it, so the record does not vouch for
    // contents that never reached their place.
    forget_derived(f.path);
    put_in_place(f.path, contents, f.display);
    if (!is_derived_file(f.path)) flush_folder(f.path.parent_path(), f.display);
    remember_derived(f.path, contents);
}

// Leaves the folder, the lock and the record of derived files to the caller, and always flushes
// the folder.
void replace_whole(const std::filesystem::path& path, std::string_view contents,
                   const std::string& display) {
    put_in_place(path, contents, display);
    flush_folder(path.parent_path(), display);
}

// After the exchange `from` names the old target, which is then removed. If false is returned,
// `from` still holds the new contents.
bool swap_into_place(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    // No target yet, or a file system that cannot swap: a plain rename.
    return (errno == ENOENT || errno == EINVAL || errno == ENOSYS) &&
           ::rename(from.c_str(), to.c_str()) == 0;
}

// Neither locks nor updates the record of derived files; an error names the target, not the
// source.
void rename_over(const ProjectFile& from, const ProjectFile& to) {
    if (::rename(from.path.c_str(), to.path.c_str()) != 0) write_failed(to, errno);
}

RecordFile::RecordFile(const ProjectFile& f, std::size_t record_length, Mode mode)
    : file_(f), len_(record_length) {
    if (mode == Mode::read_only) {
        fd_ = ::open(f.path.c_str(), O_RDONLY);
        if (fd_ < 0) throw DataError(f.display + ": file not found");
        try {
            check_derived(f.path, f.display, fd_);
        } catch (...) {
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // here.
            close();
            throw;
        }
    } else {
        ensure_folder(f);
        lock_ = lock_for_writing(f.path);
        forget_derived(f.path);
        // No O_TRUNC: existing records stay and can be changed one by one.
        fd_ = ::open(f.path.c_str(), O_RDWR | O_CREAT, 0644);
        if (fd_ < 0) write_failed(f, errno);
        written_in_place_ = true;
    }
}

RecordFile::~RecordFile() {
    close();
}

// A file written in place reads as damaged (pending) from its opening until it is closed, when
// its contents as they are go into the record of derived files.
void RecordFile::close() {
    // Entering the contents comes before the lock is released. A second call finds fd_ at -1 and
    // does nothing more, so closing by hand before the destructor is fine.
    if (fd_ >= 0 && written_in_place_) {
        struct stat st {};
        if (is_checked_file(file_.path) && ::fstat(fd_, &st) == 0) {
            const auto size = static_cast<std::uintmax_t>(st.st_size);
            try {
                // The running sum is used only if the pass covered the whole file. With 1000
                // announced, writes of 600 and 400 bytes end at 1000; if the file is also 1000
                // long, it need not be read back.
                if (pass_sum_ && pass_end_ == pass_size_ && size == pass_size_) {
                    remember_derived(file_.path, SavedContents{size, pass_sum_->value()});
                } else {
                    std::string bytes(static_cast<std::size_t>(size), '\0');
                    // Record 1 starts at offset 0 whatever the record length, so this reads the
                    // whole file.
                    read(1, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                                    bytes.size()));
                    remember_derived(file_.path, bytes);
                }
            } catch (const std::exception&) {
                // The file stays pending, so it reads as damaged: nothing vouches for it.
            }
        }
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    written_in_place_ = false;
    pass_sum_.reset();
    lock_.release();
}

// Announces that `size` bytes will be written in order from the start. Breaking that costs only a
// read-back at close.
void RecordFile::start_whole_pass(std::uintmax_t size) {
    pass_sum_.emplace(size);
    pass_size_ = size;
    pass_end_ = 0;
}

// A partial record at the end is not counted: 1000 bytes in records of 128 give 7.
long RecordFile::records() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    return static_cast<long>(static_cast<std::size_t>(st.st_size) / len_);
}

// Records count from 1: record 3 of length 128 starts at byte 256. The span may cover several
// records or part of one.
void RecordFile::read(long first, std::span<std::uint8_t> out) const {
    off_t off = static_cast<off_t>(first - 1) * static_cast<off_t>(len_);
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, off + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw DataError(file_.display + ": cannot read: " + std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    std::memset(out.data() + got, 0, out.size() - got);  // past the end: zeros
}

void RecordFile::write(long first, std::span<const std::uint8_t> data) {
    off_t off = static_cast<off_t>(first - 1) * static_cast<off_t>(len_);
    // Summed before it is written: should the write fail, the pass ends short and closing
    // reads the file back.
    if (pass_sum_ && static_cast<std::uintmax_t>(off) == pass_end_) {
        pass_sum_->add(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        pass_end_ += data.size();
    } else {
        // A gap or a step back ends the pass for good: after 256 summed bytes, a write at 0 or 512
        // drops the sum.
        pass_sum_.reset();
    }
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n =
            ::pwrite(fd_, data.data() + done, data.size() - done, off + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            write_failed(file_, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Values are packed four bytes each from the start of record `first`, running on across record
// boundaries.
void RecordFile::read_floats(long first, std::span<float> out) const {
    std::vector<std::uint8_t> raw(out.size() * 4);
    read(first, raw);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = float_from_mbf(raw.data() + 4 * i);
}

// All values are converted before any is written, so an exception from stored_mbf leaves the file
// and the running sum untouched.
void RecordFile::write_floats(long first, std::span<const float> values) {
    std::vector<std::uint8_t> raw(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const MbfBytes b = stored_mbf(values[i], file_.display);
        std::memcpy(raw.data() + 4 * i, b.data(), 4);
    }
    write(first, raw);
}

// Does nothing once the file is closed, and does not flush the folder that names a newly created
// file.
void RecordFile::sync() {
    if (fd_ >= 0 && ::fsync(fd_) != 0) write_failed(file_, errno);
}

}  // namespace kaldex
