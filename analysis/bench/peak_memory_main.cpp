// kaldex_bench_peak FILE PROGRAM: runs PROGRAM (and whatever it hands over to) as a child of this
// small process and writes the largest resident set of those programs, in KiB, to FILE. A
// program started straight from the benchmark would be charged with the benchmark's own
// memory, which its process holds until the program replaces it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        char* const args[] = {argv[2], nullptr};
        ::execv(argv[2], args);
        _exit(127);
    }
    int status = 0;
    struct rusage ru {};
    if (::wait4(pid, &status, 0, &ru) < 0) return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) return 2;
    std::fprintf(out, "%ld\n", ru.ru_maxrss);
    std::fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
