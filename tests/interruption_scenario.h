#pragma once
// One interruption check: a project folder prepared as a test wants it, the keys of a session,
// an uninterrupted run that fixes the "after" state, then many runs of the same keys from the
// same "before" state, each stopped by SIGKILL, after each of which every file of the folder
// must be as before or as after (or in a further state the design allows). Where the design
// lets a stopped step leave its output unfinished, a repair run follows each kill and must
// leave the folder exactly as after the uninterrupted run.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/interruption_harness.h"

namespace kaldex::interruption {

struct Scenario {
    std::string name;
    std::vector<std::string> programs;   // the real programs the session goes through
    std::vector<std::string> stand_ins;  // programs handed over to but not followed
    std::string start;                   // the program started
    std::string keys;
    int exit_code = Programs::kStandInExit;        // how the uninterrupted session ends
    std::function<void(const fs::path&)> prepare;  // fills the project folder
    // At most this many kills before a change (all of them when there are fewer): the first
    // change of every kind, and a random choice among the others.
    int traced_kills = 80;
    // Kills inside the long writes that change a file in place (more than two pages in one
    // call: the kernel may stop such a write part of the way when the kill arrives): so many
    // kills, at random moments just after the call starts, into each of at most `long_writes`.
    int kills_into_write = 12;
    int long_writes = 3;
    // Kills after a random delay within the length of an uninterrupted run, as many as the
    // time allows.
    int timed_kills = 25;
    std::chrono::milliseconds timed_budget{3000};
    // At most this many of the kills are followed by the repair run (spread over all kills).
    int repairs = 1000;
};

struct Findings {
    int changes = 0;  // changes of the uninterrupted session to the folder
    int traced_kills = 0;
    int timed_kills = 0;                    // of which the process was still running when killed
    int write_kills = 0;                    // kills into long in-place writes
    std::vector<std::string> broken;        // files in no allowed state, with the kill point
    std::vector<std::string> inconsistent;  // rules between files broken, with the kill point
    std::vector<std::string> unrepaired;    // repair runs that did not give the "after" state
    int repairs = 0;                        // repair runs made
    std::map<std::string, int> leftovers;   // hidden temporary files left, by file
    std::chrono::microseconds uninterrupted{};  // length of the untraced uninterrupted run
    std::string summary() const;
};

class InterruptionCheck {
  public:
    explicit InterruptionCheck(Scenario s);

    // The programs that are not built (the check cannot run).
    const std::string& missing() const { return programs_.missing(); }
    const fs::path& folder() const { return project_.path(); }
    const Snapshot& before() const { return before_; }
    // Runs the session uninterrupted, traced (to list its changes) and untraced; both must end
    // as the scenario says and leave the same files. Returns what went wrong ("" when nothing).
    std::string run_uninterrupted();
    const Snapshot& after() const { return after_; }
    const std::vector<Change>& changes() const { return changes_; }
    // A session of several steps, each ending in a complete write (a case committed, a form
    // confirmed): the state after each step is a further allowed state of every file. It is
    // found by running the keys up to the end of the step, where the keys run out.
    void allow_step_states(const std::vector<std::string>& steps);

    // Runs `keys` (from the current state of the folder) with `start` as the program started,
    // through the same programs folder; returns the run.
    Outcome run(const std::string& start, const std::string& keys);
    // A further programs folder for runs that stop at another hand-over.
    Outcome run_with(const Programs& programs, const std::string& start, const std::string& keys);

    // The interrupted runs. `e` gets before/after filled in. After each kill the folder is
    // judged as the kill left it; then, when `settle` is given, it is run (the next program to
    // start, which finishes an unfinished set of changes) and the folder is judged again, the
    // rules between files only then. `repair`, when given, runs last and must give the
    // "after" state.
    Findings interrupt(Expectation e, std::function<void()> repair = {},
                       std::function<void()> settle = {});

  private:
    void judge_kill(const std::string& where, const Expectation& e, Findings& f);
    bool repair_this_kill();
    Scenario s_;
    Programs programs_;
    TempFolder project_;
    Snapshot before_, after_;
    std::vector<Change> changes_;
    std::vector<Snapshot> step_states_;
    std::chrono::microseconds untraced_{};
    int kills_ = 0, expected_kills_ = 0, repaired_ = 0;
    std::function<void()> repair_, settle_;
};

}  // namespace kaldex::interruption
