#pragma once
// Runs a program of the suite as a real process on a project folder, with its keys on standard
// input from a file, and stops it with SIGKILL: either just before its n-th change to a file of
// the folder (the process is traced and its file-changing system calls are counted, so every
// state a kill can leave is reached), or after a delay on the clock (untraced, so a kill can
// also land inside a system call). The folder is then compared file by file with its states
// before and after an uninterrupted run of the same keys.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kaldex::interruption {

namespace fs = std::filesystem;

// A temporary folder, removed with everything in it.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "kaldex-intr");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The files of a folder, by path relative to it (with "/" between folders), and their bytes.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const fs::path& folder);
// Makes the folder hold exactly the files of the snapshot.
void restore(const fs::path& folder, const Snapshot& s);
void write_bytes(const fs::path& file, const std::string& bytes);
std::string read_bytes(const fs::path& file);

// The folder the programs of a run are started from: links to the built programs (so that a
// program hands over to the next one beside it, as it does in use), and stand-ins that end at
// once with kStandInExit for the programs the run hands over to but the test does not follow.
class Programs {
  public:
    static constexpr int kStandInExit = 42;
    Programs(const std::vector<std::string>& real, const std::vector<std::string>& stand_ins);
    const fs::path& folder() const { return dir_.path(); }
    // The real programs that are not built (empty when all are).
    const std::string& missing() const { return missing_; }

  private:
    TempFolder dir_;
    std::string missing_;
};

// A point of a run where a file of the project folder was about to change.
struct Change {
    std::string program;    // the program running then (a hand-over keeps the process)
    std::string call;       // the system call, e.g. "pwrite64", "openat O_TRUNC", "rename"
    std::string file;       // relative to the project folder ("B/GEOMETRY.DAT")
    std::size_t bytes = 0;  // for writes: how many bytes the call writes
    std::string text() const { return program + ": " + call + " " + file; }
};

struct Launch {
    fs::path programs;  // folder of the programs (Programs::folder())
    std::string program;
    fs::path folder;  // the project folder, the programs' current directory
    std::string keys;
};

struct Outcome {
    bool killed = false;          // stopped by the test's SIGKILL
    int exit_code = -1;           // when it ended by itself (128 + signal when a signal ended it)
    std::vector<Change> changes;  // traced runs: the changes it came to (the last one not made
                                  // when it was killed before it)
    std::string errors;           // what it wrote to standard error
    std::chrono::microseconds took{};
};

// True when this machine lets a test trace its child processes' system calls.
bool tracing_available();
// Where a traced run is killed: just before its n-th change to the folder (the change is not
// made), or while its n-th change is being made (the call is let go and the kill follows
// `delay` later, so that it can land inside a long write); 0 for neither.
struct KillPlan {
    int before_change = 0;
    int during_change = 0;
    std::chrono::nanoseconds delay{};
};
// Runs traced, killed as planned (with an empty plan it runs to its end).
Outcome run_traced(const Launch& l, const KillPlan& plan = {});
// Runs untraced; a kill_after above zero kills it that long after the start.
Outcome run_timed(const Launch& l, std::chrono::microseconds kill_after = {});

// The states a file may be found in after an interrupted run: as before, as after the
// uninterrupted run, or one of the further states listed for it (std::nullopt: missing).
struct Expectation {
    Snapshot before, after;
    std::map<std::string, std::vector<std::optional<std::string>>> also;
    // Files whose contents are not judged (the end of the relative path), e.g. "LOAD.BAK".
    std::vector<std::string> unjudged;
    // Files a stopped program may leave that the next program to start removes (the journal
    // of an unfinished set of changes): not judged, but they must be gone after that start.
    std::vector<std::string> transient;
    // Rules between files that readers rely on; each returns what it found wrong.
    std::vector<std::function<std::vector<std::string>(const Snapshot&)>> rules;
};

struct Verdict {
    std::vector<std::string> broken;        // one line per file in none of its allowed states
    std::vector<std::string> inconsistent;  // what the rules between files found
    std::vector<std::string> leftovers;     // hidden scratch files left behind (".NAME.n.tmp")
};
Verdict judge(const Snapshot& now, const Expectation& e);
// A hidden scratch file (".NAME.n.tmp" of the safe replace, ".NAME.n.new" of a set of
// changes), left when a kill came before its rename.
bool is_leftover(const std::string& relative);
// The snapshot without hidden temporary files.
Snapshot without_leftovers(const Snapshot& s);

}  // namespace kaldex::interruption
