/*
 * Runs a program on prepared keys in a project folder, kills it at a chosen point and judges the
 * files it leaves. Programs supplies the folder of executables, and a run forks a child that takes
 * its keys from a file. run_traced stops the child at each file-changing system call and can kill
 * it there, while run_timed kills by the clock. Snapshots tie the runs together: restore puts the
 * starting state back, and judge compares what a kill left with the states before and after an
 * uninterrupted run.
 */
#include "tests/interruption_harness.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

#include "testkit/test_data.h"

namespace kaldex::interruption {

namespace {

using Clock = std::chrono::steady_clock;

// A run that hangs is ended by this alarm, which survives the hand-overs (exec).
constexpr unsigned kRunLimitSeconds = 60;

// Reads errno as it stands, so it has to be called directly after the call that failed.
std::string errno_text(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Folders and snapshots

TempFolder::TempFolder(const std::string& prefix) {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(errno_text("mkdtemp"));
    // Links are resolved here because the tracer compares paths as text with those under /proc,
    // which are already resolved.
    path_ = fs::canonical(pattern);
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string read_bytes(const fs::path& file) {
    return test::file_bytes(file);
}

// Names are relative to the folder with forward slashes, such as B/GEOMETRY.DAT, which is the form
// that expectations and bonds use. Directories are not recorded, so an empty one is lost when the
// snapshot is restored.
Snapshot snapshot(const fs::path& folder) {
    Snapshot s;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // The lock file holds who has the project, not a part of it.
        if (!e.is_regular_file() || e.path().filename() == "KALDEX.LCK") continue;
        s[e.path().lexically_relative(folder).generic_string()] = read_bytes(e.path());
    }
    return s;
}

void restore(const fs::path& folder, const Snapshot& s) {
    // Everything goes first, including the lock file and leftovers that a snapshot does not list
    // or that came later; otherwise one run would start with the remains of the run before.
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : s) write_bytes(folder / name, bytes);
}

bool is_leftover(const std::string& relative) {
    const std::string name = fs::path(relative).filename().string();
    // The name needs at least one character between the leading dot and the four of the suffix:
    // .A.tmp has six and counts, .tmp alone does not. Only the last path component is looked at,
    // so B/.A.tmp counts too.
    return name.size() > 5 && name.front() == '.' &&
           (name.ends_with(".tmp") || name.ends_with(".new"));
}

Snapshot without_leftovers(const Snapshot& s) {
    Snapshot out;
    for (const auto& [name, bytes] : s) {
        if (!is_leftover(name)) out.emplace(name, bytes);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The programs folder

Programs::Programs(const std::vector<std::string>& real, const std::vector<std::string>& stand_ins)
    : dir_("kaldex-intr-bin") {
    const char* built = std::getenv("KALDEX_BIN");
    // Without KALDEX_BIN the path is empty and each real program is listed as missing, which lets
    // the caller skip its test instead of failing.
    const fs::path bin = built ? fs::path(built) : fs::path();
    for (const std::string& name : real) {
        const fs::path from = bin / name;
        if (bin.empty() || !fs::exists(from)) {
            missing_ += (missing_.empty() ? "" : " ") + name;
            continue;
        }
        // A hard link is quick; a copy serves where the build lies on another file system.
        std::error_code ec;
        fs::create_hard_link(from, dir_.path() / name, ec);
        if (ec) fs::copy_file(from, dir_.path() / name);
    }
    for (const std::string& name : stand_ins) {
        const fs::path p = dir_.path() / name;
        write_bytes(p, "#!/bin/sh\nexit " + std::to_string(kStandInExit) + "\n");
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
}

// ---------------------------------------------------------------------------------------------
// Starting a program

namespace {

// The folder is removed with this object, so the error text must be read before it goes out of
// scope. dir has to stay the first member, because the two paths are initialised from it.
struct ChildFiles {
    TempFolder dir{"kaldex-intr-run"};
    fs::path keys = dir.path() / "keys";
    fs::path errors = dir.path() / "errors";
};

// In the child: current directory, keys on standard input, screen to /dev/null.
[[noreturn]] void exec_program(const Launch& l, const ChildFiles& files) {
    // Failures leave through _exit: a normal exit or an exception in the forked child would run
    // the test's own clean-up, such as removing folders the parent still uses. Code 126 means that
    // the set-up failed, 127 that the program could not be executed.
    if (::chdir(l.folder.c_str()) != 0) ::_exit(126);
    int in = ::open(files.keys.c_str(), O_RDONLY);
    int out = ::open("/dev/null", O_WRONLY);
    int err = ::open(files.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::alarm(kRunLimitSeconds);
    const std::string path = (l.programs / l.program).string();
    char* args[] = {const_cast<char*>(l.program.c_str()), nullptr};
    ::execv(path.c_str(), args);
    ::_exit(127);
}

// Follows the shell's convention for signals: a run ended by the alarm (SIGALRM, 14) gives 142,
// and one ended by SIGKILL (9) gives 137.
int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string read_or_empty(const fs::path& p) {
    std::error_code ec;
    // The file does not exist when the child was killed before it opened its standard error.
    if (!fs::exists(p, ec)) return {};
    return read_bytes(p);
}

// ---------------------------------------------------------------------------------------------
// Tracing: a seccomp filter sends the file-changing system calls to the tracer, which finds the
// file each one touches and counts those inside the project folder.

#if defined(__x86_64__)
#define KALDEX_CAN_TRACE 1
constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#else
#define KALDEX_CAN_TRACE 0
#endif

#if KALDEX_CAN_TRACE

enum class Form {
    fd,           // file descriptor in argument 0
    fd_arg2,      // file descriptor in argument 2 (copy_file_range)
    path_flags,   // path in argument 0, open flags in argument 1 (open)
    path_create,  // path in argument 0, always creates or truncates (creat)
    at_flags,     // directory fd 0, path 1, flags 2 (openat)
    at_how,       // directory fd 0, path 1, struct open_how* 2 (openat2)
    path,         // path in argument 0 (unlink, truncate, mkdir, rmdir)
    at_path,      // directory fd 0, path 1 (unlinkat, mkdirat)
    two_paths,    // paths in arguments 0 and 1 (rename)
    two_at,       // directory fd 0, path 1, directory fd 2, path 3 (renameat, renameat2)
};

struct Call {
    long nr;
    const char* name;
    Form form;
};

// Both the filter and Tracer::change_of work from this table, so a call added here is stopped and
// decoded alike. The names end up in Change::call, where tests compare them, for example with
// "rename".
const std::vector<Call>& traced_calls() {
    static const std::vector<Call> calls = {
        {SYS_write, "write", Form::fd},
        {SYS_pwrite64, "pwrite64", Form::fd},
        {SYS_writev, "writev", Form::fd},
        {SYS_pwritev, "pwritev", Form::fd},
#ifdef SYS_pwritev2
        {SYS_pwritev2, "pwritev2", Form::fd},
#endif
        {SYS_ftruncate, "ftruncate", Form::fd},
        {SYS_fallocate, "fallocate", Form::fd},
        {SYS_sendfile, "sendfile", Form::fd},
        {SYS_copy_file_range, "copy_file_range", Form::fd_arg2},
        {SYS_open, "open", Form::path_flags},
        {SYS_creat, "creat", Form::path_create},
        {SYS_openat, "openat", Form::at_flags},
#ifdef SYS_openat2
        {SYS_openat2, "openat2", Form::at_how},
#endif
        {SYS_truncate, "truncate", Form::path},
        {SYS_unlink, "unlink", Form::path},
        {SYS_rmdir, "rmdir", Form::path},
        {SYS_mkdir, "mkdir", Form::path},
        {SYS_unlinkat, "unlinkat", Form::at_path},
        {SYS_mkdirat, "mkdirat", Form::at_path},
        {SYS_rename, "rename", Form::two_paths},
        {SYS_renameat, "renameat", Form::two_at},
#ifdef SYS_renameat2
        {SYS_renameat2, "renameat2", Form::two_at},
#endif
    };
    return calls;
}

// The filter: the calls above stop the process for the tracer, everything else runs on.
std::vector<sock_filter> filter_program() {
    const auto& calls = traced_calls();
    // Jump distances in a filter are eight bits wide, so the table must stay below 256 entries.
    const auto n = static_cast<unsigned char>(calls.size());
    std::vector<sock_filter> f;
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    // Call numbers have a meaning only within one architecture. A match jumps over the next
    // instruction; a call made under any other architecture is let through untraced.
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    // With three calls the first comparison jumps 3 instructions on a match, over two comparisons
    // and the ALLOW, and the last jumps 1, over the ALLOW alone. Adding an instruction between the
    // loop and the TRACE return would break these distances.
    for (unsigned char i = 0; i < n; ++i) {
        // On a match jump over the remaining comparisons and the ALLOW to the TRACE return.
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(calls[i].nr),
                             static_cast<unsigned char>(n - i), 0));
    }
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // Without a tracer that has asked for seccomp events the kernel fails such a call with ENOSYS.
    // The child therefore stops itself before it installs the filter, and the parent sets its
    // options during that stop.
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    return f;
}

std::string link_target(const std::string& link) {
    char buf[4096];
    ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    // An empty result is not an absolute path, so relative_to_folder later treats it as outside
    // the project. The same happens to pipes and sockets, whose links are not paths.
    if (n < 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string proc(pid_t pid, const std::string& what) {
    return "/proc/" + std::to_string(pid) + "/" + what;
}

// Bytes of the traced process's memory (short at an unmapped page).
std::string read_memory(pid_t pid, unsigned long addr, std::size_t max, bool stop_at_nul) {
    int fd = ::open(proc(pid, "mem").c_str(), O_RDONLY);
    if (fd < 0) return {};
    std::string s;
    char buf[256];
    while (s.size() < max) {
        // Reading in pieces of at most 256 bytes lets a string that ends shortly before an
        // unmapped page still be returned: the pieces read so far are kept when the next read
        // fails. The terminating NUL is not part of the result.
        ssize_t n = ::pread(fd, buf, std::min(sizeof buf, max - s.size()),
                            static_cast<off_t>(addr + s.size()));
        if (n <= 0) break;
        if (stop_at_nul) {
            if (const void* z = std::memchr(buf, 0, static_cast<std::size_t>(n))) {
                s.append(buf, static_cast<std::size_t>(static_cast<const char*>(z) - buf));
                break;
            }
        }
        s.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return s;
}

// Turns the registers of a process stopped at a system call into a Change. The folder must be
// given in canonical form, because membership is decided by comparing path text.
class Tracer {
  public:
    Tracer(const fs::path& folder) : folder_(folder) {}

    // The file of the folder the call is about to change, if any.
    std::optional<Change> change_of(pid_t pid, const user_regs_struct& r) const {
        // At this stop rax no longer holds the call number, which the kernel keeps in orig_rax.
        // The fourth argument of a system call is in r10, not in rcx as for an ordinary function.
        const long nr = static_cast<long>(r.orig_rax);
        const unsigned long a[4] = {r.rdi, r.rsi, r.rdx, r.r10};
        for (const Call& c : traced_calls()) {
            if (c.nr != nr) continue;
            std::string call = c.name;
            std::vector<fs::path> files;
            switch (c.form) {
                case Form::fd:
                    files.push_back(fd_path(pid, static_cast<int>(a[0])));
                    break;
                case Form::fd_arg2:
                    files.push_back(fd_path(pid, static_cast<int>(a[2])));
                    break;
                case Form::path_flags:
                    // opens_for_change also extends the call's name, so a report can tell "open
                    // O_TRUNC", which empties a file at once, from a plain open for writing.
                    if (!opens_for_change(static_cast<long>(a[1]), call)) return std::nullopt;
                    files.push_back(at_path(pid, AT_FDCWD, a[0]));
                    break;
                case Form::path_create:
                    files.push_back(at_path(pid, AT_FDCWD, a[0]));
                    break;
                case Form::at_flags:
                    if (!opens_for_change(static_cast<long>(a[2]), call)) return std::nullopt;
                    files.push_back(at_path(pid, static_cast<int>(a[0]), a[1]));
                    break;
                case Form::at_how: {
                    // The flags are the first 64-bit field of open_how. If they cannot be read
                    // they stay 0, which means read-only, and the call is not counted.
                    std::string how = read_memory(pid, a[2], 8, false);
                    std::uint64_t flags = 0;
                    if (how.size() == 8) std::memcpy(&flags, how.data(), 8);
                    if (!opens_for_change(static_cast<long>(flags), call)) return std::nullopt;
                    files.push_back(at_path(pid, static_cast<int>(a[0]), a[1]));
                    break;
                }
                case Form::path:
                    files.push_back(at_path(pid, AT_FDCWD, a[0]));
                    break;
                case Form::at_path:
                    files.push_back(at_path(pid, static_cast<int>(a[0]), a[1]));
                    break;
                case Form::two_paths:
                    files.push_back(at_path(pid, AT_FDCWD, a[0]));
                    files.push_back(at_path(pid, AT_FDCWD, a[1]));
                    break;
                case Form::two_at:
                    files.push_back(at_path(pid, static_cast<int>(a[0]), a[1]));
                    files.push_back(at_path(pid, static_cast<int>(a[2]), a[3]));
                    break;
            }
            std::string where;
            bool inside = false;
            // A rename is described as "old -> new", and one end inside the folder is enough to
            // count it. An end outside is shown with its full path.
            for (const fs::path& f : files) {
                std::optional<std::string> rel = relative_to_folder(f);
                if (rel) inside = true;
                where += (where.empty() ? "" : " -> ") + (rel ? *rel : f.string());
            }
            if (!inside) return std::nullopt;
            // Just these two calls carry a byte count in their third argument; in writev, for
            // instance, it is the number of buffers. The other calls report 0.
            const bool writes = c.form == Form::fd && (c.nr == SYS_write || c.nr == SYS_pwrite64);
            // The name comes from the running executable, so after a hand-over by exec the change
            // is put down to the new program although the process number is the same.
            return Change{fs::path(link_target(proc(pid, "exe"))).filename().string(), call, where,
                          writes ? static_cast<std::size_t>(a[2]) : 0};
        }
        return std::nullopt;
    }

  private:
    // A read-only open still counts if it may create or empty the file. When both flags are set
    // only O_TRUNC is named: O_WRONLY with O_CREAT and O_TRUNC gives "openat O_TRUNC".
    static bool opens_for_change(long flags, std::string& call) {
        const bool writes = (flags & O_ACCMODE) != O_RDONLY;
        if (!writes && !(flags & (O_CREAT | O_TRUNC))) return false;
        if (flags & O_TRUNC)
            call += " O_TRUNC";
        else if (flags & O_CREAT)
            call += " O_CREAT";
        return true;
    }
    static fs::path fd_path(pid_t pid, int fd) {
        return link_target(proc(pid, "fd/" + std::to_string(fd)));
    }
    static fs::path at_path(pid_t pid, int dirfd, unsigned long addr) {
        fs::path p = read_memory(pid, addr, 4096, true);
        // The path is normalised as text, without following links, because the file may not exist
        // yet when the call is about to create it.
        if (p.is_absolute()) return p.lexically_normal();
        fs::path base =
            dirfd == AT_FDCWD ? fs::path(link_target(proc(pid, "cwd"))) : fd_path(pid, dirfd);
        return (base / p).lexically_normal();
    }
    std::optional<std::string> relative_to_folder(const fs::path& p) const {
        if (!p.is_absolute()) return std::nullopt;
        // For the folder /tmp/p, /tmp/p/B/X becomes B/X and is inside, while /tmp/q/X becomes
        // ../q/X and is outside.
        fs::path rel = p.lexically_relative(folder_);
        if (rel.empty() || *rel.begin() == "..") return std::nullopt;
        return rel.generic_string();
    }

    fs::path folder_;
};

#endif  // KALDEX_CAN_TRACE

}  // namespace

bool tracing_available() {
#if KALDEX_CAN_TRACE
    // Tried out once per test process with a small child that goes through the same steps as
    // run_traced; the answer is kept for later calls.
    static const bool ok = [] {
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(1);
            ::raise(SIGSTOP);
            std::vector<sock_filter> f = filter_program();
            sock_fprog prog{static_cast<unsigned short>(f.size()), f.data()};
            if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) ::_exit(2);
            if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0) ::_exit(3);
            // A traced call: it must stop for the tracer and then go through.
            int fd = ::open("/dev/null", O_WRONLY);
            ::_exit(fd >= 0 ? 0 : 4);
        }
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return false;
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
        ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        bool stopped_for_call = false;
        while (::waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status) || WIFSIGNALED(status)) break;
            // A trace event is stored above the low 16 bits of the wait status, which hold the
            // ordinary stop signal.
            if (static_cast<unsigned>(status) >> 16 == PTRACE_EVENT_SECCOMP)
                stopped_for_call = true;
            ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        }
        // Both halves are needed: the stop must have been seen, and the open must have succeeded
        // after it, since a refused call would make each traced program fail.
        return stopped_for_call && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return ok;
#else
    return false;
#endif
}

// Changes are counted from 1, so the entry at index k of run.changes is change k + 1. To stop just
// after a rename found at index 6, which is change 7, before_change must be 8. The change a run is
// killed before is still listed, and a plan number of 0 matches nothing.
Outcome run_traced(const Launch& l, const KillPlan& plan) {
    Outcome run;
#if KALDEX_CAN_TRACE
    ChildFiles files;
    write_bytes(files.keys, l.keys);
    const fs::path folder = fs::canonical(l.folder);
    const auto start = Clock::now();
    pid_t main_pid = ::fork();
    if (main_pid < 0) throw std::runtime_error(errno_text("fork"));
    if (main_pid == 0) {
        // LeakSanitizer stops the process with ptrace at its end, which fails under a tracer.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        ::setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
        ::raise(SIGSTOP);
        std::vector<sock_filter> f = filter_program();
        sock_fprog prog{static_cast<unsigned short>(f.size()), f.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) ::_exit(125);
        if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0) ::_exit(125);
        // The filter is already active here, so the opens in exec_program stop for the tracer as
        // well. They touch /dev/null and the run's own folder, which lie outside the project, and
        // are not counted.
        exec_program(l, files);
    }
    int status = 0;
    if (::waitpid(main_pid, &status, 0) != main_pid || !WIFSTOPPED(status)) {
        throw std::runtime_error("the traced program did not start");
    }
    ::ptrace(PTRACE_SETOPTIONS, main_pid, nullptr,
             PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC | PTRACE_O_TRACEFORK |
                 PTRACE_O_TRACEVFORK | PTRACE_O_TRACECLONE);
    ::ptrace(PTRACE_CONT, main_pid, nullptr, nullptr);

    const Tracer tracer(folder);
    // The loop runs until each process in live has been reaped. started holds those whose first
    // stop is already dealt with, so that a later SIGSTOP is taken for a real signal.
    std::set<pid_t> live = {main_pid};
    std::set<pid_t> started = {main_pid};
    while (!live.empty()) {
        // This waits for any child of the test process, so no other child may be running beside a
        // traced run: its end would be collected here.
        pid_t pid = ::waitpid(-1, &status, __WALL);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            live.erase(pid);
            // Only the first process decides the exit code. Since exec keeps the process number,
            // this is the code of the last program in a chain of hand-overs.
            if (pid == main_pid && !run.killed) run.exit_code = exit_code_of(status);
            continue;
        }
        if (!WIFSTOPPED(status)) continue;
        const int sig = WSTOPSIG(status);
        const unsigned event = static_cast<unsigned>(status) >> 16;
        int deliver = 0;
        if (sig == SIGTRAP && event == PTRACE_EVENT_SECCOMP) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            if (std::optional<Change> c = tracer.change_of(pid, regs)) {
                run.changes.push_back(*c);
                const int n = static_cast<int>(run.changes.size());
                // The process is held at the entry of the call, so a kill here means that the call
                // does not take place.
                if (n == plan.before_change) {
                    run.killed = true;
                    for (pid_t p : live) ::kill(p, SIGKILL);
                } else if (n == plan.during_change) {
                    ::ptrace(PTRACE_CONT, pid, nullptr, 0);
                    // The call has been released and runs on while this loop spins. A sleep could
                    // overrun a delay of a few microseconds and miss the call altogether.
                    const auto until = Clock::now() + plan.delay;
                    while (Clock::now() < until) {
                    }
                    run.killed = true;
                    for (pid_t p : live) ::kill(p, SIGKILL);
                }
            }
        } else if (sig == SIGTRAP && (event == PTRACE_EVENT_FORK || event == PTRACE_EVENT_VFORK ||
                                      event == PTRACE_EVENT_CLONE)) {
            // The child has to be in live before the loop goes on, or the loop could end, and a
            // kill could pass it by, while it still runs. Its own first stop may arrive before or
            // after this event, so both places insert it.
            unsigned long child = 0;
            ::ptrace(PTRACE_GETEVENTMSG, pid, nullptr, &child);
            live.insert(static_cast<pid_t>(child));
        } else if (sig == SIGTRAP) {
            // exec and other trace events: nothing to deliver
        } else if (sig == SIGSTOP && !started.count(pid)) {
            started.insert(pid);  // a new child's first stop
            live.insert(pid);
        } else {
            // Real signals are passed on. Without this the alarm set in exec_program would be
            // swallowed and a hanging run would not end.
            deliver = sig;
        }
        // After a kill nothing is continued; the loop only goes on to reap the dying processes.
        if (!run.killed) ::ptrace(PTRACE_CONT, pid, nullptr, deliver);
    }
    run.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    run.errors = read_or_empty(files.errors);
#else
    (void)l;
    (void)plan;
    throw std::runtime_error("system calls cannot be traced on this machine");
#endif
    return run;
}

// A kill_after of zero lets the program run to its end. The time counts from before the fork, so
// it includes starting the program, and the kill hits whichever program of a chain of exec
// hand-overs is running by then.
Outcome run_timed(const Launch& l, std::chrono::microseconds kill_after) {
    ChildFiles files;
    write_bytes(files.keys, l.keys);
    Outcome run;
    timespec t0{};
    ::clock_gettime(CLOCK_MONOTONIC, &t0);
    const auto start = Clock::now();
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(errno_text("fork"));
    if (pid == 0) exec_program(l, files);
    if (kill_after.count() > 0) {
        // The nanoseconds may pass a full second and are carried over: 999500000 ns plus 700
        // microseconds is 1000200000, giving one second more and 200000 ns. The wake-up time is
        // absolute, so a sleep repeated after a signal does not grow longer.
        long long ns = t0.tv_nsec + static_cast<long long>(kill_after.count()) * 1000;
        timespec until{t0.tv_sec + static_cast<time_t>(ns / 1000000000),
                       static_cast<long>(ns % 1000000000)};
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
        // The process is not reaped yet, so the number still names it even if it has ended.
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    // The process may have ended before the kill reached it. Then the run counts as not killed and
    // has its normal exit code.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && kill_after.count() > 0) {
        run.killed = true;
    } else {
        run.exit_code = exit_code_of(status);
    }
    run.errors = read_or_empty(files.errors);
    return run;
}

// ---------------------------------------------------------------------------------------------
// Judging a folder

namespace {

std::string state_text(const std::optional<std::string>& s) {
    return s ? std::to_string(s->size()) + " bytes" : std::string("missing");
}

// A missing file gives no value, which differs from an empty file, so judge can tell a deleted
// file from an emptied one.
std::optional<std::string> state_in(const Snapshot& s, const std::string& name) {
    auto it = s.find(name);
    if (it == s.end()) return std::nullopt;
    return it->second;
}

std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Bytes count from 0. If one text is the beginning of the other, the result is the shorter
    // length: "abc" against "abcd" gives 3.
    return "first difference at byte " + std::to_string(i);
}

}  // namespace

Verdict judge(const Snapshot& now, const Expectation& e) {
    std::set<std::string> names;
    // Names are gathered from all three snapshots, so a file that has vanished is judged as well
    // as one that should not be there.
    for (const Snapshot* s : {&now, &e.before, &e.after}) {
        for (const auto& [name, bytes] : *s) names.insert(name);
    }
    Verdict v;
    for (const std::string& name : names) {
        const std::optional<std::string> is = state_in(now, name);
        if (is_leftover(name)) {
            // A leftover is reported apart from broken files, and only if the run made it, not if
            // it was there before.
            if (is && !e.before.count(name)) v.leftovers.push_back(name);
            continue;
        }
        bool unjudged = false;
        // Entries are matched as endings, so LOAD.BAK covers B/LIVELOAD.BAK and the same file of
        // the other cases.
        for (const std::string& end : e.unjudged) unjudged = unjudged || name.ends_with(end);
        for (const std::string& end : e.transient) unjudged = unjudged || name.ends_with(end);
        if (unjudged) continue;
        // The state before must stay first and the state after second, because the message below
        // picks them by position. A missing file is a state too: it is accepted if the file was
        // also missing before or after.
        std::vector<std::optional<std::string>> allowed = {state_in(e.before, name),
                                                           state_in(e.after, name)};
        if (auto it = e.also.find(name); it != e.also.end()) {
            allowed.insert(allowed.end(), it->second.begin(), it->second.end());
        }
        bool ok = false;
        for (const auto& a : allowed) ok = ok || a == is;
        if (ok) continue;
        std::string line = name + ": " + state_text(is) + ", neither as before (" +
                           state_text(allowed[0]) + ") nor as after the uninterrupted run (" +
                           state_text(allowed[1]) + ")";
        if (is && allowed[0]) line += "; against before: " + first_difference(*is, *allowed[0]);
        if (is && allowed[1]) line += "; against after: " + first_difference(*is, *allowed[1]);
        v.broken.push_back(line);
    }
    // The rules see the whole snapshot, including files that were passed over above, and run even
    // when a file has been found broken.
    for (const auto& rule : e.rules) {
        for (const std::string& fault : rule(now)) v.inconsistent.push_back(fault);
    }
    return v;
}

}  // namespace kaldex::interruption
