// The data entry programs, each run on a session's keys and stopped by SIGKILL before each
// change it makes to the project files and at random moments: every file must be left with
// its old contents or its new complete contents, and files read together must agree once the
// next program has started. The geometry programs hand over to the verifier, which is
// followed too (it writes record 81 of KALDEX.INF).
#include <gtest/gtest.h>

#include "common/config.h"
#include "common/files.h"
#include "tests/interruption_expect.h"
#include "tests/interruption_frames.h"

namespace kaldex::interruption {
namespace {

void set_record(const fs::path& root, int n, const ConfigRecord& r) {
    ConfigFile::load(root).write_record(n, r);
}

// Results of an earlier analysis, so that emptying them is a visible change.
void old_results(const fs::path& root) {
    const Config cfg = startup(root);
    for (int c = 1; c <= kCases; ++c) {
        write_bytes(case_file(cfg, c, "EMPO.DAT").path, " 1  2  3  old fixed-end actions ");
        write_bytes(case_file(cfg, c, "SOLU.DAT").path, std::string(96, '\x81'));
    }
    write_bytes(project_file(cfg, "BANDFACT.DAT").path, std::string(48, '\x82'));
    write_bytes(project_file(cfg, "VECINDEX.DAT").path, " 1  2  3  4  5  6 ");
}

// The analysed portal example; the last verification had found errors.
void analysed_portal(const fs::path& root) {
    write_config(root);
    copy_portal(root);
    old_results(root);
    set_record(root, record::kGeometryErrors, small_int_record(1));
}

// The L frame with joint loads on its joints 2 and 3 in five cases.
void loaded_l_frame(const fs::path& root) {
    write_config(root);
    copy_data_set(root, "lframe");
    old_results(root);
}

void portal(const fs::path& root) {
    write_config(root);
    copy_portal(root);
}

// The load test frame with its live and temperature cases, and a partial LOAD.BAK that an
// earlier stopped modification left behind.
void load_frame(const fs::path& root) {
    write_config(root);
    copy_data_set(root, "loadframe");
    write_bytes(root / "B/LIVELOAD.BAK", " 2  1  1  2  0 -1000 ");
}

// The portal typed anew over the analysed one (most values taken from the proposals).
const std::string kPortalKeys =
    "PORTAL FRAME\rREFERENCE CASE\rY"
    "3\r4\r2\r250000\r1E-05\rY"
    "\r\r\r4\r6\r\r\r0\rY"
    "1\r1\r1\r1\r4\r1\r1\r1\rY"
    "2\r0\rY"
    "30\r40\r30\r60\rY"
    "\r\r\r\r\r2\r\r\r1\rY"
    "\rY";

// Two new joints numbered 2 and 3: the old joints 2 and 3 become 4 and 5 in the geometry and
// in every load file; the verifier then finds a superfluous release and pauses for "*".
const std::string kExtendKeys =
    "Y"
    "N4\r5\r2\r\r\rY"
    "2\r3\rY"
    "4\r0\r8\r3\rY"
    "2\r1\r1\r0\rY"
    "N2\r1\rY"
    "30\r60\rY"
    "Y"
    "2\r5\r2\r5\r3\r3\rY"
    "N1\rY4\r0\r1\rY"
    "*";

std::vector<std::string> on_drive(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back("B/" + n);
    return out;
}

// Every file a new geometry empties or deletes.
std::vector<std::string> cleared_by_new_geometry() {
    std::vector<std::string> names = {"BANDFACT.DAT", "VECINDEX.DAT"};
    for (int c = 1; c <= kCases; ++c) {
        for (const char* suffix : {"LOAD.DAT", "PUNT.DAT", "EMPO.DAT", "SOLU.DAT"}) {
            names.push_back(std::string(kCaseCodes[c]) + suffix);
        }
    }
    return on_drive(names);
}

// The load file and the point file of a case are read together: KALDEXLM keeps only the groups
// whose members PUNT.DAT lists, and the analysis skips a case whose PUNT.DAT is empty.
Bond case_pair(const char* code) {
    return {"B/" + std::string(code) + "LOAD.DAT", {"B/" + std::string(code) + "PUNT.DAT"}};
}

class InterruptedEntry : public ::testing::TestWithParam<Session> {};

TEST_P(InterruptedEntry, EveryFileIsLeftOldOrNew) {
    expect_old_or_new(GetParam());
}

const Session kSessions[] = {
    {.name = "KALDEXGI new portal over an analysed project",
     .programs = {"KALDEXGI", "KALDEXER"},
     .stand_ins = {"MENU"},
     .steps = {kPortalKeys},
     .prepare = analysed_portal,
     // The new geometry must not meet the loads and results of the project it replaces.
     .bonds = {{"B/GEOMETRY.DAT", cleared_by_new_geometry(), false}}},
    {.name = "KALDEXGM two new joints renumber the load files",
     .programs = {"KALDEXGM", "KALDEXER"},
     .stand_ins = {"MENU"},
     .steps = {kExtendKeys},
     .prepare = loaded_l_frame,
     .unjudged = {"LOAD.BAK"},
     // The joint numbers of the load files must follow the renumbered geometry.
     .bonds = {{"B/GEOMETRY.DAT", on_drive({"DEADLOAD.DAT", "LIVELOAD.DAT", "WINDLOAD.DAT",
                                            "TEMPLOAD.DAT", "EARTLOAD.DAT"})}}},
    {.name = "KALDEXLI three cases entered",
     .programs = {"KALDEXLI"},
     .stand_ins = {"MENU"},
     .steps = {"1\r1\r\r1\r\r\rY"
               "2\r1\r1\r\rY"
               "2\r\r1500\r\r"
               "3\r\r\r\r"
               "Y"
               "2\r1\r\r1800\r\r\r\r"
               "0\r"
               "*\r",
               "1\r\rY"
               "2\r500\r\r\r"
               "Y",
               "2\r\rY"
               "2\r4000\r\r\r"
               "3\r\r\r\r"
               "Y"},
     .prepare = portal,
     .bonds = {case_pair("DEAD"), case_pair("LIVE"), case_pair("SISM")}},
    {.name = "KALDEXLM two cases modified",
     .programs = {"KALDEXLM"},
     .stand_ins = {"MENU"},
     // The live case verified (a rafter out and back mirrored, a column added) and advanced;
     // the temperature case gets a new group and is left with "*": four commits.
     .steps = {"\r1\r\r\r1\r\rY"
               "YY"
               "1\r"
               "0\r"
               "3\r5\r0\r2\r-5\r0\r0\r"
               "0\r"
               "2\r7\r0\r0\r",
               "4\r", "3\r3\r\r4\r0\r", "*\r"},
     .prepare = load_frame,
     .unjudged = {"LOAD.BAK"},
     .bonds = {case_pair("LIVE"), case_pair("TEMP")}},
};

INSTANTIATE_TEST_SUITE_P(Sessions, InterruptedEntry, ::testing::ValuesIn(kSessions), test_name);

// The analysed portal with KALDEXGI stopped just after it wrote the journal of its set of
// changes: the new geometry and the emptied files wait beside their targets, none is in place.
void new_geometry_waiting_in_its_journal(const fs::path& root) {
    analysed_portal(root);
    const Snapshot start = snapshot(root);
    Programs gi({"KALDEXGI", "KALDEXER"}, {"MENU"});
    const Launch launch{gi.folder(), "KALDEXGI", root, kPortalKeys};
    const std::vector<Change> changes = run_traced(launch).changes;
    restore(root, start);
    for (std::size_t k = 0; k < changes.size(); ++k) {
        if (changes[k].call == "rename" && changes[k].file.ends_with("-> B/COMMIT.JNL")) {
            run_traced(launch, {.before_change = static_cast<int>(k) + 2});
            return;
        }
    }
    ADD_FAILURE() << "KALDEXGI wrote no journal";
}

// Every program finishes an unfinished set of changes when it starts, so the start-up is a
// writer too: killed while it finishes the set, it must leave every file old or new, and the
// start after it must finish the set.
TEST(InterruptedStartUp, FinishingAnUnfinishedSetOfChanges) {
    if (!tracing_available()) GTEST_SKIP() << "the journal state is made by a traced run";
    const Session s{.name = "MENU finishing the set of KALDEXGI",
                    .programs = {"MENU"},
                    .steps = {""},
                    .prepare = new_geometry_waiting_in_its_journal,
                    .bonds = {{"B/GEOMETRY.DAT", cleared_by_new_geometry(), false}},
                    .exit_code = 3};
    expect_old_or_new(s);
}

}  // namespace
}  // namespace kaldex::interruption
