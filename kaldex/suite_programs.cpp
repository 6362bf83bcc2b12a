#include "kaldex/suite_programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

#include "common/errors.h"
#include "kaldex/command.h"

namespace kaldex::cli {

bool is_suite_program(std::string_view name) {
    auto names = suite_program_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string suite_program_list() {
    std::string list;
    for (const char* name : suite_program_names()) {
        if (!list.empty()) list += ' ';
        list += name;
    }
    return list;
}

namespace {
// Where an installed tree keeps the programs, seen from its bin folder (resolved by name, so
// that it does not depend on bin/ itself existing).
std::filesystem::path installed_program_folder(const std::filesystem::path& self_folder) {
    // A self folder of /opt/k/bin gives /opt/k/libexec/kaldex.
    return (self_folder / ".." / "libexec" / "kaldex").lexically_normal();
}
}  // namespace

std::optional<std::filesystem::path> find_program(const std::filesystem::path& self_folder,
                                                  std::string_view name) {
    for (const std::filesystem::path& folder :
         {self_folder, installed_program_folder(self_folder)}) {
        std::filesystem::path candidate = folder / std::string(name);
        // Folders usually carry the execute bit too, so access() alone would accept one that has
        // the program's name.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return std::nullopt;
}

namespace {

// The child: into the folder, the extra environment, then the program. On failure the errno
// goes to the parent through the pipe, which closes by itself on a successful exec.
[[noreturn]] void start_child(const std::filesystem::path& path, const ProgramStart& start,
                              int report_fd) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    int err = 0;
    // The folder changes before the exec, so a relative program path would be looked up from
    // start.folder.
    if (::chdir(start.folder.c_str()) != 0) {
        err = errno;
    } else {
        // putenv keeps the pointer instead of a copy; the strings belong to `start`, which lives
        // until the exec.
        for (const std::string& assignment : start.env)
            ::putenv(const_cast<char*>(assignment.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(start.name.c_str()));
        for (const std::string& a : start.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        err = errno;
    }
    [[maybe_unused]] ssize_t n = ::write(report_fd, &err, sizeof err);
    ::_exit(127);
}

// The name of the program the ended (not yet reaped) child ran last: a chain execs its next
// program in the same process.
std::string last_program(pid_t pid, const std::string& started) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (std::getline(comm, name) && !name.empty()) return name;
    return started;
}

}  // namespace

ProgramEnd run_to_end(const std::filesystem::path& self_folder, const ProgramStart& start) {
    std::optional<std::filesystem::path> path = find_program(self_folder, start.name);
    if (!path) {
        throw Failure("cannot find the program " + start.name + " (looked in " +
                      self_folder.string() + " and " +
                      installed_program_folder(self_folder).string() + ")");
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw Failure("cannot start " + start.name + ": " + std::strerror(errno));
    // Like system(): a Ctrl-C at the terminal is the program's to handle, not ours.
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGQUIT, &ignore, &old_quit);
    pid_t pid = ::fork();
    if (pid == 0) start_child(*path, start, report[1]);
    int fork_errno = errno;
    ::close(report[1]);
    int child_errno = 0;
    bool exec_failed = false;
    if (pid > 0) {
        ssize_t n;
        do n = ::read(report[0], &child_errno, sizeof child_errno);
        while (n < 0 && errno == EINTR);
        exec_failed = n == static_cast<ssize_t>(sizeof child_errno);
    }
    ::close(report[0]);
    int status = 0;
    ProgramEnd end{0, 0, start.name};
    if (pid > 0) {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 &&
               errno == EINTR) {
        }
        end.program = last_program(pid, start.name);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    if (pid < 0) throw Failure("cannot start " + start.name + ": " + std::strerror(fork_errno));
    if (exec_failed) {
        throw Failure("cannot start " + path->string() + " in " + start.folder.string() + ": " +
                      std::strerror(child_errno));
    }
    if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
        end.status = 128 + end.signal;
    } else {
        end.status = WEXITSTATUS(status);
    }
    return end;
}

int run_suite_program(const std::filesystem::path& self_folder, const ProgramStart& start) {
    return run_to_end(self_folder, start).status;
}

int run_suite_program(const Context& ctx, const ProgramStart& start) {
    const ProgramEnd end = run_to_end(ctx.self_folder, start);
    if (end.signal != 0) ctx.err << "kaldex: " << stopped_text(end) << '\n';
    return end.status;
}

std::string stopped_text(const ProgramEnd& end) {
    const char* abbrev = ::sigabbrev_np(end.signal);
    const char* description = ::strsignal(end.signal);
    // The name comes from /proc: shown as any text from outside the suite is.
    std::string text = shown_text(end.program) + " was stopped by ";
    text += abbrev ? std::string("SIG") + abbrev : "signal " + std::to_string(end.signal);
    if (description) text += std::string(" (") + description + ")";
    return text;
}

}  // namespace kaldex::cli
