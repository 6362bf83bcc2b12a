// The analysis chain and the load integration on a frame large enough to work out of core,
// stopped by SIGKILL before each change they make to the project files and at random moments.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/envelope_files.h"
#include "common/files.h"
#include "common/loads.h"
#include "common/project_files.h"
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

// Every load of a case times a factor.
LoadFile scaled(LoadFile lf, float factor) {
    for (JointLoad& j : lf.joints) {
        j.h *= factor;
        j.v *= factor;
        j.m *= factor;
    }
    for (LoadGroupRecord& r : lf.records) {
        r.thermal.tu *= factor;
        r.thermal.tg *= factor;
        for (DistributedLoad& d : r.distributed) {
            d.w1 *= factor;
            d.w2 *= factor;
        }
        for (PointLoad& p : r.points) p.value *= factor;
    }
    return lf;
}

// The tall frame with the complete results of an earlier analysis, made when every load was
// twice as large: the loads have been edited since, so every case's results are to change.
void tall_frame_analysed_for_other_loads(const fs::path& root) {
    const Config cfg = write_config(root);
    frames::FrameProject p = frames::grid_frame(tall_frame(), cfg);
    frames::FrameProject earlier = p;
    for (auto& lf : earlier.cases) {
        if (lf) lf = scaled(*lf, 2);
    }
    frames::write_project(cfg, earlier);
    Programs chain(kChain, {"MENU"});
    const Outcome r = run_timed({chain.folder(), "KALDEXMX", root, ""});
    if (r.exit_code != Programs::kStandInExit) {
        throw std::runtime_error("the earlier analysis did not end: " + r.errors);
    }
    for (int c = 1; c <= kCases; ++c) {
        if (p.cases[c]) write_load_file(load_file(cfg, c), *p.cases[c], c == kTemperatureCase);
    }
}

Scenario chain_scenario() {
    Scenario s;
    s.name = "analysis chain on the tall frame";
    s.programs = kChain;
    s.stand_ins = {"MENU"};
    s.start = "KALDEXMX";
    s.prepare = tall_frame_analysed_for_other_loads;
    s.traced_kills = 32;
    s.timed_kills = 20;
    s.timed_budget = std::chrono::milliseconds(4000);
    s.repairs = 16;
    return s;
}

// The analysis works on BANDFACT.DAT in place, and stages its cases' new fixed-end actions and
// displacements beside the previous results (the .STG files) until its last step puts every
// case's new EMPO.DAT and SOLU.DAT in place in one set of changes. So after a kill (and again
// once the next program has started and finished an unfinished set of changes) the results are
// the earlier analysis's, complete, or all the new ones, never a mixture, never new fixed-end
// actions beside old displacements or the other way round; BANDFACT.DAT and the staged files
// may be anything, and the next run of the chain must give exactly the files of an
// uninterrupted run (no staged file left). A new equation table stands only beside a complete
// factor.
TEST(InterruptedAnalysis, ThePreviousResultsStayCompleteUntilTheNewOnesAreAllInPlace) {
    InterruptionCheck check(chain_scenario());
    if (!check.missing().empty()) GTEST_SKIP() << "not built: " << check.missing();
    ASSERT_EQ(check.run_uninterrupted(), "");
    const Snapshot& before = check.before();
    const Snapshot& after = check.after();
    // The run worked out of core (NF * NB * 4 bytes of factor) and solved every case anew.
    ASSERT_EQ(after.at(drive("BANDFACT.DAT")).size(), 1056u * 99u * 4u);
    std::vector<std::string> results;
    for (int c = 1; c <= kCases; ++c) {
        EXPECT_EQ(after.at(case_drive(c, "SOLU.DAT")).size(), (2u * 384u + 693u) * 24u) << c;
        for (const char* suffix : {"EMPO.DAT", "SOLU.DAT"}) {
            results.push_back(case_drive(c, suffix));
            EXPECT_NE(before.at(results.back()), after.at(results.back())) << results.back();
        }
    }
    for (const auto& [name, bytes] : after) EXPECT_FALSE(name.ends_with(".STG")) << name;

    Expectation e;
    // DERIVED.SUM, the record of the derived files' sums, changes with every set of changes.
    e.unjudged = {"BANDFACT.DAT", ".STG", "DERIVED.SUM"};
    e.transient = {"COMMIT.JNL"};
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
        std::string old_ones, new_ones;
        for (const std::string& f : results) {
            std::string& list = now.at(f) == after.at(f) ? new_ones : old_ones;
            list += (list.empty() ? "" : ", ") + f;
        }
        if (old_ones.empty() || new_ones.empty()) return std::vector<std::string>{};
        return std::vector<std::string>{new_ones + " new beside the earlier " + old_ones};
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
