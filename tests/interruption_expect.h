#pragma once
// The common body of the interruption tests of sessions: the session is run uninterrupted,
// then killed before each of its changes and at random moments; every file must be found as
// before, as after, or as after one of the session's steps, and files that belong together must
// agree once the next program has started.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/interruption_scenario.h"

namespace kaldex::interruption {

inline std::string listed(const std::vector<std::string>& v, std::size_t most = 12) {
    std::string out;
    for (std::size_t i = 0; i < v.size() && i < most; ++i) out += "\n  " + v[i];
    if (v.size() > most) out += "\n  ... and " + std::to_string(v.size() - most) + " more";
    return out;
}

// Files that readers take together: when `lead` holds its new contents, each of `with` must
// hold its new contents too; `both_ways`, and the other way round.
struct Bond {
    std::string lead;
    std::vector<std::string> with;
    bool both_ways = true;
};

inline std::vector<std::string> bond_faults(const Bond& b, const Snapshot& before,
                                            const Snapshot& after, const Snapshot& now) {
    auto at = [](const Snapshot& s, const std::string& f) {
        auto it = s.find(f);
        return it == s.end() ? std::optional<std::string>()
                             : std::optional<std::string>(it->second);
    };
    // New: changed by the session, and now as after it.
    auto is_new = [&](const std::string& f) {
        return at(now, f) == at(after, f) && at(before, f) != at(after, f);
    };
    auto as_after = [&](const std::string& f) { return at(now, f) == at(after, f); };
    std::vector<std::string> stale, ahead;
    for (const std::string& w : b.with) {
        if (is_new(b.lead) && !as_after(w)) stale.push_back(w);
        if (b.both_ways && is_new(w) && !as_after(b.lead)) ahead.push_back(w);
    }
    auto names = [](const std::vector<std::string>& v) {
        std::string out;
        for (std::size_t i = 0; i < v.size() && i < 6; ++i) out += (i ? ", " : "") + v[i];
        if (v.size() > 6) out += " and " + std::to_string(v.size() - 6) + " more";
        return out;
    };
    std::vector<std::string> faults;
    if (!stale.empty()) faults.push_back(b.lead + " is new but not " + names(stale));
    if (!ahead.empty()) faults.push_back(names(ahead) + " new but " + b.lead + " is not");
    return faults;
}

// The next program the user starts after a kill (whatever it is, it is started from the menu):
// its start-up finishes an unfinished set of changes, whose journal (COMMIT.JNL) a kill may
// leave. Empty when MENU is not built.
inline std::function<void()> next_start(InterruptionCheck& check) {
    auto menu =
        std::make_shared<Programs>(std::vector<std::string>{"MENU"}, std::vector<std::string>{});
    if (!menu->missing().empty()) return {};
    return [&check, menu] { check.run_with(*menu, "MENU", ""); };
}

// A session of a test table.
struct Session {
    const char* name;
    std::vector<std::string> programs;   // the real programs it goes through, the first started
    std::vector<std::string> stand_ins;  // programs it hands over to, not followed
    // Its keys, one string per step that ends in a complete write (a form confirmed, a case
    // committed); the files may also be found as they are after any step.
    std::vector<std::string> steps;
    void (*prepare)(const fs::path&);
    std::vector<std::string> unjudged = {};  // scratch files by design (LOAD.BAK)
    std::vector<Bond> bonds = {};
    int exit_code = Programs::kStandInExit;
    // How many kills of each kind (Scenario).
    int traced_kills = 80, timed_kills = 25, kills_into_write = 12;
    // Faults the tests have found and that are not mended yet: the test is skipped with them.
    const char* file_fault = nullptr;
    const char* bond_fault = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const Session& s) {
    return os << s.name;
}

// The uninterrupted session and the interrupted ones; nullptr with a reason when it cannot run.
inline std::unique_ptr<Findings> interrupted(const Session& session, std::string& cannot) {
    Scenario s;
    s.name = session.name;
    s.programs = session.programs;
    s.stand_ins = session.stand_ins;
    s.start = session.programs.front();
    for (const std::string& step : session.steps) s.keys += step;
    s.exit_code = session.exit_code;
    s.prepare = session.prepare;
    s.traced_kills = session.traced_kills;
    s.timed_kills = session.timed_kills;
    s.kills_into_write = session.kills_into_write;
    InterruptionCheck check(s);
    if (!check.missing().empty()) {
        cannot = "not built: " + check.missing();
        return nullptr;
    }
    std::string failed = check.run_uninterrupted();
    EXPECT_EQ(failed, "");
    if (!failed.empty()) return nullptr;
    check.allow_step_states(session.steps);
    Expectation e;
    e.unjudged = session.unjudged;
    e.transient = {"COMMIT.JNL"};
    for (const Bond& b : session.bonds) {
        e.rules.push_back([&check, b](const Snapshot& now) {
            return bond_faults(b, check.before(), check.after(), now);
        });
    }
    const std::function<void()> settle = next_start(check);
    auto f = std::make_unique<Findings>(check.interrupt(e, {}, settle));
    std::cout << "[ " << session.name << " ] " << f->summary() << "\n";
    EXPECT_GT(f->traced_kills + f->timed_kills + f->write_kills, 0);
    return f;
}

// KALDEX_INTERRUPTION_ALL=1 runs the tests of known faults too, to watch them fail.
inline bool run_known_faults() {
    return std::getenv("KALDEX_INTERRUPTION_ALL") != nullptr;
}

// Kills the session as planned and expects every file old or new (or as after a step), and,
// once the next program has started, the files read together in agreement. A known fault skips
// the test with its description (a known fault of the files read together only after the
// files themselves have been judged).
inline void expect_old_or_new(const Session& session) {
    if (session.file_fault && !run_known_faults()) GTEST_SKIP() << session.file_fault;
    if (session.timed_kills == 0 && !tracing_available()) {
        GTEST_SKIP() << "the kills before each change need system-call tracing (ptrace and "
                        "seccomp), which this machine does not allow";
    }
    std::string cannot;
    auto f = interrupted(session, cannot);
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    if (!f) return;
    EXPECT_TRUE(f->broken.empty()) << listed(f->broken);
    if (session.bond_fault && !run_known_faults()) GTEST_SKIP() << session.bond_fault;
    EXPECT_TRUE(f->inconsistent.empty()) << listed(f->inconsistent);
}

// A test name made of the session's name.
inline std::string test_name(const ::testing::TestParamInfo<Session>& info) {
    std::string n;
    for (char c : std::string(info.param.name))
        n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

}  // namespace kaldex::interruption
