#include "analysis/bench/program_runs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace kaldex::bench {

namespace fs = std::filesystem;

namespace {

double ms_of(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// In the child between fork and exec: only calls that are safe there.
// With a meter, the meter is started with its file and the program.
[[noreturn]] void start_in(const char* program, const char* folder, const char* keys,
                           const char* screen, const char* meter = nullptr,
                           const char* meter_file = nullptr) {
    const int in = ::open(keys, O_RDONLY);
    const int out = ::open(screen, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("/dev/null", O_WRONLY);
    // After chdir a relative program or meter path resolves against the project folder, not the
    // caller's.
    if (in < 0 || out < 0 || err < 0 || ::chdir(folder) != 0) _exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (meter != nullptr) {
        char* const argv[] = {const_cast<char*>(meter), const_cast<char*>(meter_file),
                              const_cast<char*>(program), nullptr};
        ::execv(meter, argv);
    } else {
        char* const argv[] = {const_cast<char*>(program), nullptr};
        ::execv(program, argv);
    }
    // Reached only when execv fails; _exit leaves the parent's copied exit handlers and stdio
    // buffers alone.
    _exit(127);
}

void link_or_copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The old name goes first: linking fails on an existing one, and the copy fallback could
    // overwrite a file shared through a hard link.
    fs::remove(to, ec);
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

ProcessRun run_process(const fs::path& program, const fs::path& folder, const fs::path& keys,
                       const fs::path& screen) {
    // The strings are built before the fork, since the child must not allocate.
    const std::string p = program.string(), f = folder.string();
    const std::string k = keys.empty() ? "/dev/null" : fs::absolute(keys).string();
    const std::string o = screen.empty() ? "/dev/null" : fs::absolute(screen).string();
    std::fflush(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start " + p);
    if (pid == 0) start_in(p.c_str(), f.c_str(), k.c_str(), o.c_str());
    int status = 0;
    struct rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    ProcessRun r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.cpu_ms = ms_of(ru.ru_utime) + ms_of(ru.ru_stime);
    // Death by signal 9 gives 137, so it never passes for success.
    r.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

long peak_memory(const fs::path& program, const fs::path& folder, const fs::path& keys,
                 const fs::path& peak_meter) {
    const std::string p = program.string(), f = folder.string(), m = peak_meter.string();
    const std::string k = keys.empty() ? "/dev/null" : fs::absolute(keys).string();
    // Absolute, because the meter opens it after the change of folder.
    const fs::path out = fs::absolute(folder) / ".peak-memory";
    const std::string o = out.string();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start " + m);
    if (pid == 0) start_in(p.c_str(), f.c_str(), k.c_str(), "/dev/null", m.c_str(), o.c_str());
    int status = 0;
    ::waitpid(pid, &status, 0);
    long kib = 0;
    if (std::FILE* in = std::fopen(o.c_str(), "r")) {
        if (std::fscanf(in, "%ld", &kib) != 1) kib = 0;
        std::fclose(in);
    }
    fs::remove(out);
    // The meter passes on the program's exit status, so a failed run yields 0 even if a figure was
    // written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kib : 0;
}

fs::path program_folder(const fs::path& folder, const fs::path& from,
                        const std::vector<std::string>& programs,
                        const std::vector<std::string>& stand_ins, const fs::path& stand_in) {
    fs::create_directories(folder);
    // Leftovers could be picked up as hand-over targets. `folder` must therefore differ from
    // `from`.
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) fs::remove(e.path());
    for (const std::string& p : programs) {
        if (!fs::exists(from / p)) throw std::runtime_error((from / p).string() + " not built");
        link_or_copy(from / p, folder / p);
    }
    for (const std::string& s : stand_ins) link_or_copy(stand_in, folder / s);
    return folder;
}

}  // namespace kaldex::bench
