// The analysis chain and the load integration on a frame large enough to work out of core,
// stopped by SIGKILL before each change they make to the project files and at random moments.
#include <gtest/gtest.h>

#include "common/envelope_files.h"
#include "common/files.h"
#include "tests/interruption_expect.h"
#include "tests/interruption_frames.h"

namespace kaldex::interruption {
namespace {

std::string drive(const std::string& name) {
    return "B/" + name;
}
std::string case_drive(int c, const char* suffix) {
    return drive(std::string(kCaseCodes[c]) + suffix);
}

const std::vector<std::string> kChain = {"KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08"};

Scenario chain_scenario() {
    Scenario s;
    s.name = "analysis chain on the tall frame";
    s.programs = kChain;
    s.stand_ins = {"MENU"};
    s.start = "KALDEXMX";
    s.prepare = write_tall_frame_project;
    s.traced_kills = 32;
    s.timed_kills = 20;
    s.timed_budget = std::chrono::milliseconds(4000);
    s.repairs = 16;
    return s;
}

// The analysis is a chain of steps whose output is unfinished while it runs, by design:
// BANDFACT.DAT is worked on in place, and SOLU.DAT holds the text form of KALDEX07 until
// KALDEX08 replaces it. So after a kill (and again once the next program has started and
// finished an unfinished set of changes) each result file must be as before, as after, or (for
// SOLU.DAT) that text form, BANDFACT.DAT may be anything, and the next run of the chain must
// give exactly the files of an uninterrupted run. What the readers rely on must hold at every
// moment: a new equation table only beside a complete factor, and a case's final results only
// beside its new fixed-end actions.
TEST(InterruptedAnalysis, FilesAreOldNewOrAStepOfTheChainAndTheNextRunMendsThem) {
    InterruptionCheck check(chain_scenario());
    if (!check.missing().empty()) GTEST_SKIP() << "not built: " << check.missing();
    ASSERT_EQ(check.run_uninterrupted(), "");
    const Snapshot& after = check.after();
    // The run worked out of core (NF * NB * 4 bytes of factor) and solved every case.
    ASSERT_EQ(after.at(drive("BANDFACT.DAT")).size(), 1056u * 99u * 4u);
    for (int c = 1; c <= kCases; ++c) {
        EXPECT_EQ(after.at(case_drive(c, "SOLU.DAT")).size(), (2u * 384u + 693u) * 24u) << c;
    }

    // The text form of SOLU.DAT: the chain run with a stand-in for KALDEX08.
    Programs to_displacements({"KALDEXMX", "KALDEX06", "KALDEX07"}, {"KALDEX08"});
    restore(check.folder(), check.before());
    ASSERT_EQ(check.run_with(to_displacements, "KALDEXMX", "").exit_code, Programs::kStandInExit);
    const Snapshot text_form = snapshot(check.folder());

    Expectation e;
    e.unjudged = {"BANDFACT.DAT"};
    e.transient = {"COMMIT.JNL"};
    for (int c = 1; c <= kCases; ++c)
        e.also[case_drive(c, "SOLU.DAT")] = {text_form.at(case_drive(c, "SOLU.DAT"))};
    e.rules.push_back([&](const Snapshot& now) {
        std::vector<std::string> faults;
        if (now.at(drive("VECINDEX.DAT")) != after.at(drive("VECINDEX.DAT"))) return faults;
        auto band = now.find(drive("BANDFACT.DAT"));
        if (band == now.end() || band->second != after.at(drive("BANDFACT.DAT"))) {
            faults.push_back("VECINDEX.DAT is new but BANDFACT.DAT is not the finished factor");
        }
        return faults;
    });
    e.rules.push_back([&](const Snapshot& now) {
        std::vector<std::string> faults;
        for (int c = 1; c <= kCases; ++c) {
            const std::string solu = case_drive(c, "SOLU.DAT"), empo = case_drive(c, "EMPO.DAT");
            if (now.at(solu) == after.at(solu) && now.at(solu) != check.before().at(solu) &&
                now.at(empo) != after.at(empo)) {
                faults.push_back(solu + " holds the new results but " + empo + " is not new");
            }
        }
        return faults;
    });

    Findings f = check.interrupt(
        e,
        [&] {
            Outcome r = check.run("KALDEXMX", "");
            EXPECT_EQ(r.exit_code, Programs::kStandInExit) << "repair run: " << r.errors;
        },
        next_start(check));
    std::cout << "[ analysis chain ] " << f.summary() << "\n";
    EXPECT_GT(f.traced_kills + f.timed_kills, 30);
    EXPECT_GE(f.repairs, 8);
    EXPECT_TRUE(f.broken.empty()) << listed(f.broken);
    EXPECT_TRUE(f.inconsistent.empty()) << listed(f.inconsistent);
    EXPECT_TRUE(f.unrepaired.empty()) << listed(f.unrepaired);
}

// The tall frame with design data and combinations in ENVELOPE.INF, and an EQUIV.DAT that an
// earlier, larger project left (more records than members, other values in every slot).
void tall_frame_for_envelopes(const fs::path& root) {
    write_tall_frame_project(root);
    const Config cfg = startup(root);
    write_envelope_data(cfg, EnvelopeData{210, 4200, 5, 0, 'D'});
    write_envelope_record(cfg, 2, {1.4f, 1.7f, 0, 0, 0, 0});
    write_envelope_record(cfg, kEnvelopeCaseFlagsRecord, {0, 0, 0, 0, 0, 1});
    RecordFile equiv(equiv_file(cfg), 200);
    equiv.write_floats(1, std::vector<float>(800 * 50, 7.5f));
}

// KALDEXIN rewrites EQUIV.DAT in place and then record 32 of ENVELOPE.INF.
const Session kIntegration = {.name = "KALDEXIN on the tall frame",
                              .programs = {"KALDEXIN"},
                              .stand_ins = {"EMENU"},
                              .steps = {""},
                              .prepare = tall_frame_for_envelopes};

// Killed before each of its changes: the only kills that cannot land inside the long write.
TEST(InterruptedIntegration, EquivalentLoadsAndCaseFlagsAreLeftOldOrNew) {
    Session s = kIntegration;
    s.timed_kills = s.kills_into_write = 0;
    expect_old_or_new(s);
}

TEST(InterruptedIntegration, EquivalentLoadsAreNotLeftHalfWritten) {
    Session s = kIntegration;
    s.name = "KALDEXIN killed inside its write of EQUIV.DAT";
    s.traced_kills = 0;
    s.kills_into_write = 24;
    expect_old_or_new(s);
}

}  // namespace
}  // namespace kaldex::interruption
