#include "menu/programs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kaldex::menu {

bool Programs::built(ProgramName name) const {
    std::error_code ec;
    std::filesystem::path p = folder / name.view();
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

ProgramName Programs::first_missing(const std::vector<ProgramName>& names) const {
    for (ProgramName n : names) {
        if (!built(n)) return n;
    }
    return programs::kNone;
}

namespace {

int run_child(const std::filesystem::path& program, const std::filesystem::path& root) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        // The child reads KALDEX.INF from its current folder, as every program does.
        if (::chdir(root.c_str()) != 0) ::_exit(127);
        std::string name = program.filename().string();
        char* args[] = {name.data(), nullptr};
        ::execv(program.c_str(), args);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

Programs installed_programs(const Environment& env) {
    Programs p;
    p.folder = env.program_folder.empty() ? executable_folder(nullptr) : env.program_folder;
    std::filesystem::path folder = p.folder, root = env.config.root;
    p.run_and_wait = [folder, root](ProgramName name) {
        return run_child(folder / name.view(), root);
    };
    return p;
}

}  // namespace kaldex::menu
