#pragma once
// The programs of the suite started the way a user's menu starts them: as processes of their
// own in the project folder, screen output thrown away, keys from a file, each hand-over
// carried out by the programs themselves. The hand-over that leaves the measured programs goes
// to a stand-in that ends at once, so one run times exactly the programs that matter.
#include <filesystem>
#include <string>
#include <vector>

namespace kaldex::bench {

struct ProcessRun {
    double ms = 0;         // wall time from the start to the end of the last hand-over
    double cpu_ms = 0;     // user + system time of every program of the run
    int exit_status = -1;  // 0: every program ended by handing over (or normally)
};

// Starts `program` in `folder` with standard input from `keys` and standard output in `screen`
// (/dev/null for either when empty; standard error goes to /dev/null), and waits for the
// process and every program it hands over to.
ProcessRun run_process(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::filesystem::path& keys = {},
                       const std::filesystem::path& screen = {});

// The largest resident set, in KiB, of `program` and the programs it hands over to, started
// in `folder` as run_process() starts it, through `peak_meter` (kaldex_bench_peak); 0 when the
// run fails.
long peak_memory(const std::filesystem::path& program, const std::filesystem::path& folder,
                 const std::filesystem::path& keys, const std::filesystem::path& peak_meter);

// A folder holding the named programs of `from` (hard links, or copies across file systems)
// and, under each name of `stand_ins`, the stand-in program that ends at once. A program
// looks for the next one beside itself, so a chain started there stops at the first stand-in.
std::filesystem::path program_folder(const std::filesystem::path& folder,
                                     const std::filesystem::path& from,
                                     const std::vector<std::string>& programs,
                                     const std::vector<std::string>& stand_ins,
                                     const std::filesystem::path& stand_in);

}  // namespace kaldex::bench
