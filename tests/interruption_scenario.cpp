/*
 * Replays one session of keys over and over from the same saved folder state, kills the replays at
 * chosen moments and gathers what is wrong with the folder afterwards. The constructor saves the
 * "before" state, run_uninterrupted() then records the list of changes, the "after" state and the
 * running time, and interrupt() picks its kill points from these, so it must come last; step
 * states have to be added before it too. All runs work in the one project folder, so each replay
 * first restores the "before" state. Judging, settling and repairing then act on what the kill
 * left there, in that order.
 */
#include "tests/interruption_scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

namespace kaldex::interruption {

namespace {

using std::chrono::microseconds;

// A write of more than two pages can be cut short by a kill; kills come within this time after
// such a write starts.
constexpr std::size_t kLongWrite = 8192;
constexpr std::chrono::nanoseconds kMostIntoWrite{60000};

// The file a hidden temporary file stands in for: "B/.GEOMETRY.DAT.1234.tmp" -> "B/GEOMETRY.DAT".
std::string leftover_target(const std::string& relative) {
    // Expects a name that is_leftover() accepts: the cuts below take off the leading dot and the
    // last four characters, which fits both ".tmp" and ".new".
    fs::path p(relative);
    std::string name = p.filename().string().substr(1);
    name.resize(name.size() - 4);
    // Only a last part made of digits is cut, so "GEOMETRY.DAT.1234" loses ".1234" while
    // "GEOMETRY.DAT" keeps its extension.
    if (auto dot = name.rfind('.');
        dot != std::string::npos &&
        name.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
        name.resize(dot);
    }
    return (p.parent_path() / name).generic_string();
}

// The kind of a change: the program, the call and the file without its case code and the
// random part of a temporary name ("KALDEX06: rename B/.EMPO.DAT..tmp -> B/EMPO.DAT").
std::string kind_of(const Change& c) {
    std::string file;
    // Codes are looked for at every position of the path, and digits are dropped wherever they
    // stand. "DEAD1.DAT" and "LIVE12.DAT" therefore both become ".DAT" and count as one kind when
    // the program and the call are the same too.
    for (std::size_t i = 0; i < c.file.size();) {
        bool code = false;
        for (int k = 1; k <= 6 && !code; ++k) {
            const char* codes[] = {"", "DEAD", "LIVE", "WIND", "SISM", "TEMP", "EART"};
            code = c.file.compare(i, 4, codes[k]) == 0;
        }
        if (code) {
            i += 4;
        } else {
            // The cast is needed because isdigit is undefined for negative char values, which
            // bytes outside ASCII can give.
            if (!std::isdigit(static_cast<unsigned char>(c.file[i]))) file += c.file[i];
            ++i;
        }
    }
    return c.program + ": " + c.call + " " + file;
}

// Kill points: all of them when there are at most `most`; otherwise the first change of every
// kind (so that each write, rename and truncation of each program is hit once), and a random
// choice among the others.
std::vector<int> choose_points(const std::vector<Change>& changes, int most, std::mt19937& rng) {
    std::vector<int> points, rest;
    if (most <= 0) return points;
    if (static_cast<int>(changes.size()) <= most) {
        // Points count from 1, as KillPlan does, where 0 means no kill; the change itself is at
        // index k - 1.
        for (std::size_t k = 1; k <= changes.size(); ++k) points.push_back(static_cast<int>(k));
        return points;
    }
    std::set<std::string> kinds;
    for (std::size_t k = 1; k <= changes.size(); ++k) {
        (kinds.insert(kind_of(changes[k - 1])).second ? points : rest)
            .push_back(static_cast<int>(k));
    }
    // First changes of a kind all stay in, even when there are more kinds than `most`; this test
    // then also keeps the unsigned subtraction below from wrapping. With 200 changes of 30 kinds
    // and `most` at 80, the 30 first changes are joined by 50 random ones.
    if (static_cast<int>(points.size()) < most) {
        std::shuffle(rest.begin(), rest.end(), rng);
        const std::size_t take =
            std::min(rest.size(), static_cast<std::size_t>(most) - points.size());
        points.insert(points.end(), rest.begin(), rest.begin() + static_cast<long>(take));
    }
    // Back in session order, so that repair runs, which are spread by kill count, are also spread
    // along the session.
    std::sort(points.begin(), points.end());
    return points;
}

// Compares over the names of both snapshots, so a file present in only one of them is listed as
// differing. The result is empty when the snapshots are equal.
std::string differing_files(const Snapshot& a, const Snapshot& b) {
    std::set<std::string> names;
    for (const Snapshot* s : {&a, &b}) {
        for (const auto& [name, bytes] : *s) names.insert(name);
    }
    std::string out;
    for (const std::string& n : names) {
        auto x = a.find(n), y = b.find(n);
        if (x == a.end() || y == b.end() || x->second != y->second)
            out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

std::string leftovers_of(const Snapshot& s) {
    std::string out;
    for (const auto& [name, bytes] : s) {
        if (is_leftover(name)) out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

}  // namespace

std::string Findings::summary() const {
    std::ostringstream out;
    out << changes << " changes to the folder in the uninterrupted session ("
        << uninterrupted.count() << " us untraced); " << traced_kills << " kills before a change, "
        << timed_kills << " timed kills while running";
    if (write_kills > 0) out << ", " << write_kills << " kills into long in-place writes";
    if (repairs > 0) out << ", " << repairs << " repair runs";
    if (!leftovers.empty()) {
        out << "; hidden temporary files left behind:";
        for (const auto& [file, n] : leftovers) out << " " << file << " (" << n << "x)";
    }
    return out.str();
}

// The members are initialized in the order of their declaration, so s_ already holds the scenario
// when programs_ reads its lists.
InterruptionCheck::InterruptionCheck(Scenario s)
    : s_(std::move(s)), programs_(s_.programs, s_.stand_ins), project_("kaldex-intr-project") {
    // With a program missing, nothing is prepared and the "before" state stays empty, so callers
    // must look at missing() before running anything.
    if (!missing().empty()) return;
    s_.prepare(project_.path());
    before_ = snapshot(project_.path());
}

// Does not restore the folder: the run starts from whatever state it is in, which lets a repair or
// settle step work on what a kill left. No kill time is passed, so it runs to its end.
Outcome InterruptionCheck::run_with(const Programs& programs, const std::string& start,
                                    const std::string& keys) {
    return run_timed({programs.folder(), start, project_.path(), keys});
}

Outcome InterruptionCheck::run(const std::string& start, const std::string& keys) {
    return run_with(programs_, start, keys);
}

std::string InterruptionCheck::run_uninterrupted() {
    const Launch launch{programs_.folder(), s_.start, project_.path(), s_.keys};
    std::optional<Snapshot> traced_after;
    // Where tracing is not possible the list of changes stays empty, and interrupt() then makes
    // only the timed kills.
    if (tracing_available()) {
        restore(project_.path(), before_);
        Outcome traced = run_traced(launch);
        if (traced.exit_code != s_.exit_code) {
            return "the traced session ended with code " + std::to_string(traced.exit_code) +
                   " instead of " + std::to_string(s_.exit_code) + ": " + traced.errors;
        }
        changes_ = traced.changes;
        traced_after = snapshot(project_.path());
        // KALDEX_INTERRUPTION_LIST=1 shows the changes, one line per run of the same change.
        if (std::getenv("KALDEX_INTERRUPTION_LIST")) {
            for (std::size_t k = 0; k < changes_.size();) {
                std::size_t j = k;
                while (j < changes_.size() && changes_[j].text() == changes_[k].text()) ++j;
                // Prints numbers counted from 1: equal changes at indexes 3 to 5 leave j at 6 and
                // show as "4-6".
                std::cout << "  change " << k + 1 << (j - k > 1 ? "-" + std::to_string(j) : "")
                          << ": " << changes_[k].text() << "\n";
                k = j;
            }
        }
    }
    restore(project_.path(), before_);
    Outcome plain = run_timed(launch);
    if (plain.exit_code != s_.exit_code) {
        return "the session ended with code " + std::to_string(plain.exit_code) + " instead of " +
               std::to_string(s_.exit_code) + ": " + plain.errors;
    }
    untraced_ = plain.took;
    after_ = snapshot(project_.path());
    // Repaired folders are compared with this state after their hidden files are taken out, so a
    // hidden file in it would make every such comparison fail.
    if (!leftovers_of(after_).empty()) return "the session left " + leftovers_of(after_);
    // The kill points come from the traced run but the "after" state from the untraced one, so the
    // judgements mean something only if both sessions end in the same files.
    if (traced_after && *traced_after != after_) {
        return "two uninterrupted sessions left different files: " +
               differing_files(*traced_after, after_);
    }
    if (after_ == before_) return "the session changed no file";
    return "";
}

void InterruptionCheck::judge_kill(const std::string& where, const Expectation& e, Findings& f) {
    const Verdict v = judge(snapshot(project_.path()), e);
    for (const std::string& b : v.broken) f.broken.push_back(where + ": " + b);
    // Counted under the file they stand in for, since the number in a temporary name differs from
    // run to run. This is done before settling, which may remove them.
    for (const std::string& l : v.leftovers) ++f.leftovers[leftover_target(l)];
    if (settle_) {
        settle_();
        const Snapshot settled = snapshot(project_.path());
        const Verdict s = judge(settled, e);
        const std::string then = where + ", then the next start: ";
        for (const std::string& b : s.broken) f.broken.push_back(then + b);
        for (const std::string& b : s.inconsistent) f.inconsistent.push_back(then + b);
        for (const auto& [name, bytes] : settled) {
            for (const std::string& end : e.transient) {
                if (name.ends_with(end)) f.broken.push_back(then + name + " is still there");
            }
        }
    } else {
        for (const std::string& b : v.inconsistent) f.inconsistent.push_back(where + ": " + b);
    }
    // The kill is counted towards the repair quota only when a repair was given, because the
    // second test is skipped otherwise.
    if (!repair_ || !repair_this_kill()) return;
    ++f.repairs;
    repair_();
    // This comparison is stricter than judge(): it takes in every file but the hidden ones, also
    // those whose contents the expectation leaves unjudged.
    const Snapshot fixed = without_leftovers(snapshot(project_.path()));
    if (fixed != after_) {
        f.unrepaired.push_back(where + ": after the repair run " + differing_files(fixed, after_) +
                               " differ from the uninterrupted run");
    }
}

void InterruptionCheck::allow_step_states(const std::vector<std::string>& steps) {
    std::string keys;
    // The keys add up, so steps a, b and c give runs with "a" and "ab". The last step is left out
    // because the full session ends in the "after" state. How these runs end is not checked, as
    // their keys run out early.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        keys += steps[i];
        restore(project_.path(), before_);
        run(s_.start, keys);
        step_states_.push_back(without_leftovers(snapshot(project_.path())));
    }
}

// Spreads the repair runs evenly over the kills expected.
bool InterruptionCheck::repair_this_kill() {
    ++kills_;
    // With 10 repairs for 40 expected kills, the first kill gets a repair run, then the 8th, 12th
    // and so on to the 40th, where `due` passes the number already made. With at least as many
    // repairs as expected kills, each kill gets one.
    const long due = static_cast<long>(kills_) * s_.repairs / std::max(1, expected_kills_);
    if (due <= repaired_ && kills_ > 1) return false;
    ++repaired_;
    return true;
}

Findings InterruptionCheck::interrupt(Expectation e, std::function<void()> repair,
                                      std::function<void()> settle) {
    repair_ = std::move(repair);
    settle_ = std::move(settle);
    e.before = before_;
    e.after = after_;
    for (const Snapshot& step : step_states_) {
        // Names from before and after are included so that a file absent at this step is recorded
        // too, as allowed to be missing. States are allowed file by file, so a mix of files from
        // different steps passes here and only the rules between files can object to it.
        std::set<std::string> names;
        for (const Snapshot* s : {&step, static_cast<const Snapshot*>(&before_),
                                  static_cast<const Snapshot*>(&after_)}) {
            for (const auto& [name, bytes] : *s) names.insert(name);
        }
        for (const std::string& name : names) {
            auto it = step.find(name);
            e.also[name].push_back(it == step.end() ? std::nullopt
                                                    : std::optional<std::string>(it->second));
        }
    }
    Findings f;
    f.changes = static_cast<int>(changes_.size());
    f.uninterrupted = untraced_;
    // The same kill points on every run of the test, so that a finding can be reproduced.
    std::seed_seq seed(s_.name.begin(), s_.name.end());
    std::mt19937 rng(seed);
    const Launch launch{programs_.folder(), s_.start, project_.path(), s_.keys};

    const std::vector<int> points =
        tracing_available() ? choose_points(changes_, s_.traced_kills, rng) : std::vector<int>{};
    expected_kills_ = static_cast<int>(points.size()) + s_.timed_kills;
    kills_ = repaired_ = 0;
    {
        const std::string of = " of " + std::to_string(changes_.size());
        for (int k : points) {
            restore(project_.path(), before_);
            Outcome r = run_traced(launch, {.before_change = k});
            const std::string where = "killed before change " + std::to_string(k) + of + " (" +
                                      changes_[static_cast<std::size_t>(k - 1)].text() + ")";
            // A replay that ends before reaching its change did not follow the recorded session.
            // It is reported as a finding, and the folder is not judged because no kill took
            // place.
            if (!r.killed) {
                f.broken.push_back(where + ": the run never came to that change (it made " +
                                   std::to_string(r.changes.size()) + ")");
                continue;
            }
            ++f.traced_kills;
            judge_kill(where, e, f);
        }
    }

    // The long in-place writes, and kills into them.
    std::vector<int> long_writes;
    for (std::size_t k = 1; k <= changes_.size() && tracing_available(); ++k) {
        const Change& c = changes_[k - 1];
        bool unjudged = false;
        for (const std::string& end : e.unjudged) unjudged = unjudged || c.file.ends_with(end);
        // Hidden files are written beside the real one and renamed later, so a cut write to them
        // does not touch the real file; unjudged files could not show damage.
        if (c.bytes > kLongWrite && !is_leftover(c.file) && !unjudged)
            long_writes.push_back(static_cast<int>(k));
    }
    std::shuffle(long_writes.begin(), long_writes.end(), rng);
    // The minimum keeps resize from lengthening the list with zeros, which as a change number
    // would mean no kill.
    long_writes.resize(std::min(long_writes.size(), static_cast<std::size_t>(s_.long_writes)));
    std::uniform_int_distribution<long> into(0, kMostIntoWrite.count());
    for (int k : long_writes) {
        for (int i = 0; i < s_.kills_into_write; ++i) {
            restore(project_.path(), before_);
            const std::chrono::nanoseconds d(into(rng));
            Outcome r = run_traced(launch, {.during_change = k, .delay = d});
            // The session ended before the delay was over, so there is no interrupted state to
            // judge.
            if (!r.killed) continue;
            ++f.write_kills;
            judge_kill(
                "killed " + std::to_string(d.count()) + " ns into change " + std::to_string(k) +
                    " (" + changes_[static_cast<std::size_t>(k - 1)].text() + ", " +
                    std::to_string(changes_[static_cast<std::size_t>(k - 1)].bytes) + " bytes)",
                e, f);
        }
    }

    const auto deadline = std::chrono::steady_clock::now() + s_.timed_budget;
    // Delays go up to 6/5 of the measured time, for example 1 to 1200 us for a run of 1000 us, so
    // some fall near or past the end. The lower limit is 1 because 0 would mean no kill, and the 2
    // keeps the range valid for very short runs.
    std::uniform_int_distribution<long> delay(1, std::max<long>(2, untraced_.count() * 6 / 5));
    for (int i = 0; i < s_.timed_kills && std::chrono::steady_clock::now() < deadline; ++i) {
        restore(project_.path(), before_);
        const microseconds d(delay(rng));
        Outcome r = run_timed(launch, d);
        if (r.killed) ++f.timed_kills;
        // Judged even when the process ended before the kill: the folder must then be in an
        // allowed state as well.
        judge_kill("killed " + std::to_string(d.count()) + " us after the start", e, f);
    }
    return f;
}

}  // namespace kaldex::interruption
