/*
 * Builds a folder under a scratch name beside its target, so that putting it in place takes a
 * rename and no copying. replace_folder has its caller fill the scratch folder, then renames it to
 * a target that does not exist yet or swaps it with the existing one; after a swap the scratch
 * name holds the old export, which is removed. OutputFile is the writer for the files inside.
 */
#include "export/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/errors.h"
#include "common/files.h"

namespace kaldex::exporting {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& p, const std::string& what, int err) {
    throw WriteError(p.string() + ": " + what + ": " + std::strerror(err));
}

// Puts `fresh` in the place of the existing folder `target`; `fresh` then holds the old one.
void exchange(const fs::path& fresh, const fs::path& target) {
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        return;
    }
    // These two codes can mean that the exchange flag or the call is not supported, so plain
    // renames are tried; any other error ends the replacement.
    if (errno != EINVAL && errno != ENOSYS) fail(target, "cannot replace the folder", errno);
    // A file system without exchange: the old folder steps aside first.
    const fs::path old = scratch_beside(target, "old");
    if (::rename(target.c_str(), old.c_str()) != 0)
        fail(target, "cannot replace the folder", errno);
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        // Saved first, because the rename that puts the old folder back can overwrite errno.
        const int err = errno;
        ::rename(old.c_str(), target.c_str());
        fail(target, "cannot replace the folder", err);
    }
    // The old folder takes the scratch name, where replace_folder's last remove_all finds it.
    if (::rename(old.c_str(), fresh.c_str()) != 0) fail(old, "cannot move aside", errno);
}

}  // namespace

void replace_folder(const fs::path& target, const std::function<void(const fs::path&)>& fill) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) fail(target.parent_path(), "cannot create the folder", ec.value());
    const fs::path scratch = scratch_beside(target, "tmp");
    if (::mkdir(scratch.c_str(), 0755) != 0) fail(scratch, "cannot create the folder", errno);
    try {
        fill(scratch);
        if (fs::is_directory(target)) {
            exchange(scratch, target);
        } else if (::rename(scratch.c_str(), target.c_str()) != 0) {
            fail(target, "cannot create the folder", errno);
        }
    } catch (...) {
        // The error code overload keeps a failed clean-up from throwing in place of the exception
        // being passed on.
        fs::remove_all(scratch, ec);
        throw;
    }
    fs::remove_all(scratch, ec);  // the previous export, if any
}

OutputFile::OutputFile(const fs::path& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd_ < 0) fail(path, "cannot create", errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view data) {
    write_fully(fd_, data, path_.string());
}

void OutputFile::close() {
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the same descriptor again
    // when this throws.
    fd_ = -1;
    if (::close(fd) != 0) fail(path_, "cannot write", errno);
}

void write_whole_file(const fs::path& path, std::string_view contents) {
    OutputFile f(path);
    f.write(contents);
    f.close();
}

}  // namespace kaldex::exporting
