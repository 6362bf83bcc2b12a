#include "menu/programs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/project_lock.h"

namespace kaldex::menu {

bool Programs::built(std::string_view name) const {
    std::error_code ec;
    std::filesystem::path p = folder / name;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

ProgramName Programs::first_missing(const std::vector<ProgramName>& names) const {
    for (ProgramName n : names) {
        if (!built(n.view())) return n;
    }
    return programs::kNone;
}

namespace {

constexpr int kCannotRun = 127;

int run_child(const std::filesystem::path& program, std::vector<std::string> arguments,
              const std::filesystem::path& root) {
    std::fflush(nullptr);
    std::string name = program.filename().string();
    std::vector<char*> args = {name.data()};
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return kCannotRun;
    if (pid == 0) {
        // The child reads KALDEX.INF from its current folder, as every program does; where it
        // would hand over to MENU it ends, and this menu goes on.
        if (::chdir(root.c_str()) != 0) ::_exit(kCannotRun);
        ::setenv(kCallerVariable, "MENU", 1);
        ::execv(program.c_str(), args.data());
        ::_exit(kCannotRun);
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
    p.run_and_wait = [folder, root](const std::string& name,
                                    const std::vector<std::string>& arguments) {
        // The child inherits the exclusive lock, which the menu holds only while it runs. When
        // another program has the project, the child finds it so and says who.
        const ProjectLock lock = ProjectLock::try_exclusive(root, "MENU");
        return run_child(folder / name, arguments, root);
    };
    return p;
}

}  // namespace kaldex::menu
