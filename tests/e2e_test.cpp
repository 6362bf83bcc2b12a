// The road of one frame through the whole suite, typed at the real MENU under a
// pseudo-terminal (tests/e2e/road.keys), and what it printed and showed, checked against values
// worked out by hand for the frame (tests/e2e_frame.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/config.h"
#include "common/envelope_files.h"
#include "common/files.h"
#include "e2e_frame.h"
#include "e2e_report.h"
#include "e2e_script.h"
#include "e2e_statics.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {
namespace {

namespace fr = frame;

std::filesystem::path bin() {
    return std::getenv("KALDEX_BIN");
}
std::filesystem::path data(const std::string& name) {
    return std::filesystem::path(KALDEX_SOURCE_DIR) / "tests" / "e2e" / name;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::vector<double> numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    return out;
}

// With KALDEX_E2E_CAPTURE set to a folder, the kept screens and every screen of the session are
// written there as text (for the walkthrough and for looking at a failure).
void capture(const ScriptRun& run, const std::string& prefix) {
    const char* dir = std::getenv("KALDEX_E2E_CAPTURE");
    if (dir == nullptr) return;
    std::filesystem::path out = std::filesystem::path(dir) / prefix;
    std::filesystem::create_directories(out);
    for (const auto& [name, page] : run.snaps) std::ofstream(out / (name + ".txt")) << page.text();
    for (const auto& [name, text] : run.printed) std::ofstream(out / (name + ".prn")) << text;
    std::ofstream all(out / "all-screens.txt");
    for (std::size_t i = 0; i < run.screens.size(); ++i)
        all << "----- screen " << i + 1 << "\n" << run.screens[i].text();
}

// The road is typed once (for both test suites); each test looks at one part of what it left.
struct RoadState {
    ProjectFolder folder{2};  // English units until the installation sets metric
    ScriptRun run;
    std::map<std::string, CaseReport> results;
    std::map<int, EnvelopeBlock> envelopes;
    RoadState() {
        run = run_script(data("road.keys"), bin() / "MENU", folder.root(), folder.config());
        capture(run, "road");
        results = read_results_report(run.printed["results"]);
        envelopes = read_envelope_report(run.printed["envelopes"]);
    }
};

class Road : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static RoadState state;
        folder_ = &state.folder;
        run_ = &state.run;
        results_ = &state.results;
        envelopes_ = &state.envelopes;
    }
    void SetUp() override { ASSERT_EQ(run_->failure, ""); }

    static const Page& snap(const std::string& name) { return run_->snaps.at(name); }
    static const CaseReport& results(const fr::Case& c) {
        static const CaseReport none;
        auto it = results_->find(c.title);
        return it == results_->end() ? none : it->second;
    }
    static Config config() { return startup(folder_->root()); }

    static ProjectFolder* folder_;
    static ScriptRun* run_;
    static std::map<std::string, CaseReport>* results_;
    static std::map<int, EnvelopeBlock>* envelopes_;
};

ProjectFolder* Road::folder_ = nullptr;
ScriptRun* Road::run_ = nullptr;
std::map<std::string, CaseReport>* Road::results_ = nullptr;
std::map<int, EnvelopeBlock>* Road::envelopes_ = nullptr;

TEST_F(Road, IsTypedThroughInUnderAMinute) {
    RecordProperty("seconds", std::to_string(run_->seconds));
    EXPECT_LT(run_->seconds, 60);
}

TEST_F(Road, InstallationStoresTheNewTerminalTheDataDriveAndTheUnits) {
    ConfigFile file = ConfigFile::load(folder_->root());
    EXPECT_EQ(file.record(record::kDrive)[1], 'C');
    EXPECT_EQ(file.small_int(record::kUnits), 1);
    const std::pair<int, std::string> sequences[] = {{record::kErase, "\033c"},
                                                     {record::kLineUp, "\033[A"},
                                                     {record::kBell, "\a"},
                                                     {record::kBackSpace, "\b"}};
    for (const auto& [n, seq] : sequences) {
        ConfigRecord r = file.record(n);
        EXPECT_EQ(sequence_of(r.data(), "record"), seq) << "record " << n;
    }
    TerminalEntry entry = file.terminal(7);
    EXPECT_EQ(std::string(entry.begin() + 20, entry.end()), "E2E TERMINAL        ");

    EXPECT_TRUE(snap("menu-before-installation").shows("NO PROJECT ON DRIVE B:"));
    EXPECT_TRUE(snap("menu-after-installation").shows("NO PROJECT ON DRIVE C:"));
    EXPECT_TRUE(snap("erase-sequence").shows(" PRESENT VALUE:   ESC c "));
    EXPECT_EQ(snap("terminal-list").column_of(" 7. E2E TERMINAL"), 1);
    // The geometry entry that follows shows metric units: the new unit system took effect.
    EXPECT_EQ(snap("particular-data").column_of("E [Kg/cm2]"), 52);
    EXPECT_TRUE(folder_->exists("C/GEOMETRY.DAT"));
    EXPECT_FALSE(folder_->exists("B"));
}

TEST_F(Road, EntryScreensShowTheTypedRowsAtTheirColumns) {
    const Page& joints = snap("joints");
    int r9 = joints.row_of("  9  ");
    ASSERT_GT(r9, 0) << joints.text();
    EXPECT_EQ(field(joints.row(r9), 15, 2), 9);
    EXPECT_EQ(field(joints.row(r9), 37, 2), 8);
    EXPECT_EQ(field(joints.row(r9), 60, 2), 9);
    // The corrected row stands in its place, with the others around it unchanged.
    for (int j = 1; j <= 9; ++j) {
        std::string row = joints.row(r9 - 9 + j);
        EXPECT_EQ(field(row, 15, 2), j) << row;
        EXPECT_EQ(field(row, 37, 2), fr::kJoints[j - 1].x) << row;
        EXPECT_EQ(field(row, 60, 2), fr::kJoints[j - 1].y) << row;
    }
    const Page& members = snap("members");
    int r10 = members.row_of("           10");
    ASSERT_GT(r10, 0) << members.text();
    EXPECT_EQ(field(members.row(r10), 29, 2), 6) << members.row(r10);
    EXPECT_EQ(field(members.row(r10), 46, 2), 9);
    EXPECT_EQ(field(members.row(r10), 64, 2), 3);
    // The pinned member's end joints are shown from the member table.
    EXPECT_TRUE(snap("pinned").row(9).find("8           5   / 8") != std::string::npos)
        << snap("pinned").text();
    EXPECT_EQ(snap("dead-group-1").column_of("7    9    8"), 35);
    EXPECT_EQ(snap("dead-group-1").column_of("VERTICAL LOADS"), 65);
    EXPECT_EQ(snap("wind-rafter").column_of("HORIZONTAL LOADS"), 63);
    EXPECT_EQ(snap("wind-rafter").column_of("Init. Y"), 36);
    EXPECT_TRUE(snap("analysis-cases").shows("Seismic Load .................. : N     no loads"));
}

TEST_F(Road, GeometryFileCarriesTheDerivedValues) {
    std::string text = folder_->read("C/GEOMETRY.DAT");
    std::istringstream in(text);
    std::string name, date, rest;
    std::getline(in, name);
    std::getline(in, date);
    std::getline(in, rest, '\0');
    EXPECT_EQ(name, "E2E TWO-STOREY FRAME");
    EXPECT_EQ(date, "2024-05-01");
    std::vector<double> v = numbers(rest);
    // NM, NJ, NR, restrained degrees of freedom 3 + 3 + 2, half-bandwidth 3 * 3 + 3, E, alpha,
    // two rectangular and one other section, one pinned member.
    const std::vector<double> header = {10, 9, 3, 8, 12, 210000, 1e-5, 2, 1, 1};
    ASSERT_GE(v.size(), header.size() + 12 + 100);
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_DOUBLE_EQ(v[i], header[i]) << i;
    std::size_t at = header.size() + 12;  // past the three restraint records
    for (std::size_t m = 0; m < fr::kMembers.size(); ++m, at += 10) {
        const fr::Member& mem = fr::kMembers[m];
        const fr::Joint &j = fr::kJoints[mem.j - 1], &k = fr::kJoints[mem.k - 1];
        double l = std::hypot(k.x - j.x, k.y - j.y);
        const fr::Section& s = fr::kSections[mem.section - 1];
        const double want[10] = {double(mem.j),        double(mem.k),   l,
                                 (k.x - j.x) / l,      (k.y - j.y) / l, double(mem.pinned_j),
                                 double(mem.pinned_k), s.area,          s.inertia,
                                 double(mem.section)};
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_NEAR(v[at + i], want[i], 1e-6 * std::max(1.0, std::fabs(want[i])))
                << "member " << m + 1 << " value " << i + 1;
    }
}

TEST_F(Road, LoadFilesHoldWhatWasTyped) {
    struct Expected {
        const char* code;
        const char* load;
        const char* points;
    };
    const Expected table[] = {
        // Vertical forces are stored upward; the rafter's group writes its empty horizontal
        // record after the vertical one.
        {"DEAD",
         "1 1 0  9 0 -1000 0  2 1 0 7 9 8 1 0 2000 2000 0 4  0 1 0 10 1 0 1500 1500 0 4"
         "  0 0 1 10 0 0",
         "4 7 9 8 10"},
        {"LIVE", "0 1 0  0 1 0 7 0 1 2 3000", "1 7"},
        // A case without vertical loads writes the rafter's empty vertical record first.
        {"WIND",
         "2 0 1  2 1000 0 0  3 500 0 0  1 0 1 1 2 1 0 400 400 0 3  0 1 0 10 0 0"
         "  0 0 1 10 1 0 300 300 0 3",
         "3 1 2 10"},
        {"TEMP", "0 0 0  0 0 1 9 20 10", "1 9"},
        {"SISM", "", ""},
        {"EART", "", ""},
    };
    for (const Expected& e : table) {
        std::string code = e.code;
        EXPECT_EQ(numbers(folder_->read("C/" + code + "LOAD.DAT")), numbers(e.load)) << code;
        EXPECT_EQ(numbers(folder_->read("C/" + code + "PUNT.DAT")), numbers(e.points)) << code;
    }
}

// Screens of the programs that ask nothing, as they stood before the next program cleared them.
TEST_F(Road, ProgramsThatAskNothingShowTheirProgress) {
    struct Expected {
        std::vector<std::string> screen;  // texts that pick the screen
        std::string text;
        int column;
    };
    const Expected table[] = {
        {{"GEOMETRY DATA VERIFICATION"}, "Check of Superimposed Joints ----", 11},
        {{"GEOMETRY DATA VERIFICATION"}, "Check of ALL Joints Recieving Member(s) ----", 11},
        {{"GEOMETRY DATA VERIFICATION"}, "Check of Superfluous Release(s) ----", 11},
        {{"GEOMETRY DATA VERIFICATION"}, "Check of Superimposed Members ----", 11},
        {{"GEOMETRY DATA VERIFICATION"}, "*** ACCESSING MENU ***", 28},
        // 27 degrees of freedom, 8 of them restrained: 19 equations.
        {{"MATRIX GENERATION AND FACTORIZATION"}, "Generating Stiffness Matrix 10 ---> 10", 1},
        {{"MATRIX GENERATION AND FACTORIZATION"}, "Processing Band Matrix 19 ---> 19", 1},
        {{"MATRIX GENERATION AND FACTORIZATION"}, "Storing Band Matrix", 1},
        // The rafter's two records count once.
        {{"CALCULATION OF FIXED-END ACTIONS"}, "Member  4 ---> 4", 39},
        {{"CALCULATION OF FIXED-END ACTIONS"}, "Member  1 ---> 1", 39},
        {{"CALCULATION OF FIXED-END ACTIONS"}, "Member  3 ---> 3", 39},
        {{"CALCULATION OF FIXED-END ACTIONS"}, "CASE : [ TEMPERATURE ]", 1},
        {{"CALCULATION OF DISPLACEMENTS"}, "CASE : [  WIND LOAD  ]", 1},
        {{"CALCULATION OF MEMBER END-ACTIONS"}, "Member  10 ---> 10", 39},
        {{"PRINTING RESULTS OF PLANE FRAMED"}, "CASE : [ TEMPERATURE]", 5},
        {{"LOAD INTEGRATION OF PLANE FRAMED"}, "DOESN'T EXIST", 39},
        {{"LOAD INTEGRATION OF PLANE FRAMED"}, "CASE : [ SEISMIC LOAD ]", 5},
        {{"LOAD INTEGRATION OF PLANE FRAMED"}, "Member : 4 ---> 4", 39},
        {{"PRINTING OF ENVELOPES AND DESIGN"}, "Member : 10", 29},
        {{"PRINTING GEOMETRY OF PLANE FRAMED STRUCTURE"}, "E2E TWO-STOREY FRAME", 31},
    };
    for (const Expected& e : table) {
        const Page* p = find_screen(run_->screens, e.screen);
        ASSERT_NE(p, nullptr) << e.screen[0];
        EXPECT_EQ(p->column_of(e.text), e.column) << e.text << "\n" << p->text();
    }
    // Cases without loads or not selected leave no line in the analysis chain.
    for (const char* title : {"MATRIX GENERATION", "FIXED-END ACTIONS", "OF DISPLACEMENTS",
                              "MEMBER END-ACTIONS - PLANE"}) {
        const Page* p = find_screen(run_->screens, {title});
        ASSERT_NE(p, nullptr) << title;
        EXPECT_FALSE(p->shows("SEISMIC") || p->shows("EARTH") || p->shows("DOESN'T EXIST") ||
                     p->shows("SINGULAR"))
            << p->text();
    }
}

class EveryCase : public Road, public ::testing::WithParamInterface<fr::Case> {};

TEST_P(EveryCase, ResultsBalanceAndFollowFromTheDisplacements) {
    const fr::Case& c = GetParam();
    const CaseReport& r = results(c);
    ASSERT_EQ(r.end_actions.size(), fr::kMembers.size()) << c.title;
    ASSERT_EQ(r.displacements.size(), fr::kJoints.size()) << c.title;
    std::vector<std::string> faults = reaction_totals(c, r);
    for (auto check : {member_equilibrium, joint_equilibrium}) {
        auto more = check(c, r);
        faults.insert(faults.end(), more.begin(), more.end());
    }
    auto more = compatibility(r);
    faults.insert(faults.end(), more.begin(), more.end());
    EXPECT_EQ(joined(faults), "") << c.title;
}

TEST_P(EveryCase, FixedEndActionsAreTheHandWorkedOnes) {
    const fr::Case& c = GetParam();
    const CaseReport& r = results(c);
    EXPECT_EQ(r.fixed_end.size(), c.fixed_end.size()) << c.title;
    for (const fr::FixedEnd& fe : c.fixed_end) {
        auto it = r.fixed_end.find(fe.member);
        ASSERT_NE(it, r.fixed_end.end()) << c.title << " member " << fe.member;
        const fr::Member& m = fr::kMembers[fe.member - 1];
        EXPECT_EQ(it->second.j, m.j);
        EXPECT_EQ(it->second.k, m.k);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(it->second.values[i], fe.values[i], 0.5 + 1e-9)
                << c.title << " member " << fe.member << " value " << i + 1;
    }
}

TEST_P(EveryCase, SupportsAndReleasesHoldWhatTheyShould) {
    const fr::Case& c = GetParam();
    const CaseReport& r = results(c);
    std::vector<int> listed, supports;
    for (const auto& [j, v] : r.supports) listed.push_back(j);
    for (const fr::Support& s : fr::kSupports) {
        supports.push_back(s.joint);
        const auto& d = r.displacements.at(s.joint);
        const bool held[3] = {s.x, s.y, s.rotation};
        for (std::size_t i = 0; i < 3; ++i) {
            if (held[i]) {
                EXPECT_EQ(d[i], 0) << c.title << " joint " << s.joint << " value " << i;
            }
        }
        if (!s.rotation) {
            EXPECT_EQ(r.supports.at(s.joint)[2], 0) << "a hinge takes no moment";
        }
    }
    EXPECT_EQ(listed, supports) << c.title;
    EXPECT_EQ(r.end_actions.at(5).values[2], 0) << "column 7-8 at the hinge";
    EXPECT_EQ(r.end_actions.at(8).values[5], 0) << "member 8 pinned at joint 8";
    // The printed joint loads are those typed (vertical ones printed downward).
    EXPECT_EQ(r.joint_loads.size(), c.joint_loads.size());
    for (const fr::JointLoad& l : c.joint_loads)
        EXPECT_EQ(r.joint_loads.at(l.joint), (std::array<double, 3>{l.fx, -l.fy, l.m}));
}

INSTANTIATE_TEST_SUITE_P(Road, EveryCase, ::testing::ValuesIn(fr::cases()), [](const auto& info) {
    std::string name;
    for (char c : info.param.title)
        if (std::isalpha(static_cast<unsigned char>(c))) name += c;
    return name;
});

// The viewer shows the values the results report printed, at its own columns.
TEST_F(Road, ViewerPagesShowTheReportedValues) {
    const CaseReport& dead = results(fr::cases()[0]);
    const CaseReport& wind = results(fr::cases()[2]);
    const Page& joints = snap("viewer-dead-joints");
    EXPECT_EQ(joints.column_of("JOINT DISPLACEMENTS"), 33);
    EXPECT_EQ(joints.column_of("CASE --> [  DEAD LOAD ]"), 49);
    EXPECT_EQ(joints.column_of("Press any key to Continue   [ * --> MEMBERS ]"), 18);
    int shown = 0;
    for (int r = 1; r <= 24; ++r) {
        auto j = field(joints.row(r), 16, 3);
        if (!j) continue;
        ++shown;
        const auto& want = dead.displacements.at(static_cast<int>(*j));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(field(joints.row(r), std::array{30, 45, 58}[i], 10), want[i]) << r;
    }
    EXPECT_EQ(shown, 9);

    // Five members to a page; the pause names the next section.
    const std::pair<const char*, std::vector<int>> pages[] = {
        {"viewer-dead-members-1", {1, 2, 3, 4, 5}}, {"viewer-dead-members-2", {6, 7, 8, 9, 10}}};
    for (const auto& [name, want_members] : pages) {
        const Page& p = snap(name);
        std::vector<int> members;
        for (int r = 1; r < 24; ++r) {
            auto m = field(p.row(r), 11, 3);
            if (!m) continue;
            members.push_back(static_cast<int>(*m));
            const MemberLines& want = dead.end_actions.at(static_cast<int>(*m));
            EXPECT_EQ(field(p.row(r), 23, 3), want.j);
            EXPECT_EQ(field(p.row(r + 1), 23, 3), want.k);
            for (std::size_t i = 0; i < 3; ++i) {
                int col = std::array{32, 47, 62}[i];
                EXPECT_EQ(field(p.row(r), col, 10), want.values[i]) << name << " row " << r;
                EXPECT_EQ(field(p.row(r + 1), col, 10), want.values[i + 3]) << name << " row " << r;
            }
        }
        EXPECT_EQ(members, want_members) << name;
    }
    EXPECT_EQ(snap("viewer-dead-members-1").column_of("[ * --> SUPPORTS]"), 46);

    const std::pair<const char*, const CaseReport*> supports[] = {{"viewer-dead-supports", &dead},
                                                                  {"viewer-wind-supports", &wind}};
    for (const auto& [name, report] : supports) {
        const Page& p = snap(name);
        EXPECT_EQ(p.column_of("Horizontal F. [Kg]"), 19) << name;
        EXPECT_EQ(p.column_of("Moment  [Kg-mt]"), 61) << name;
        int listed = 0;
        for (int r = 1; r < 24; ++r) {
            auto j = field(p.row(r), 8, 3);
            if (!j) continue;
            ++listed;
            const auto& want = report->supports.at(static_cast<int>(*j));
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(field(p.row(r), std::array{21, 43, 63}[i], 10), want[i]) << name;
        }
        EXPECT_EQ(listed, 3) << name;
    }
}

// The lines of the printout after the line reading `title`, up to the next section title.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& title) {
    static const std::vector<std::string> titles = {
        "JOINT COORDINATES", "TYPES OF SECTIONS", "MEMBER INFORMATION, ORIENTATION AND PROPERTIES",
        "RESTRICTED JOINTS", "PINNED MEMBERS"};
    auto trimmed = [](std::string t) {
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        std::string t = trimmed(l);
        if (std::find(titles.begin(), titles.end(), t) != titles.end()) {
            in = t == title;
            continue;
        }
        if (in) out.push_back(l);
    }
    return out;
}

TEST_F(Road, GeometryReportListsTheFrameAsEntered) {
    std::vector<std::string> lines = report_lines(run_->printed["geometry"]);
    auto line_with = [&](const std::string& t) {
        for (const std::string& l : lines)
            if (l.find(t) != std::string::npos) return l;
        return std::string();
    };
    EXPECT_EQ(line_with("METRIC").find("METRIC"), 53u);
    EXPECT_EQ(
        line_with(": Coordinates ").find(": Coordinates                       : mt         :"),
        15u);
    EXPECT_EQ(line_with("^C = Degrees Celsius").find("^C = Degrees Celsius    mt = Meters"), 20u);

    int joints = 0;
    for (const std::string& l : section(lines, "JOINT COORDINATES")) {
        auto j = field(l, 14, 4);
        if (!j) continue;
        ++joints;
        const fr::Joint& want = fr::kJoints.at(static_cast<std::size_t>(*j - 1));
        EXPECT_EQ(field(l, 37, 6), want.x) << l;
        EXPECT_EQ(field(l, 60, 6), want.y) << l;
    }
    EXPECT_EQ(joints, 9);

    int members = 0;
    for (const std::string& l : section(lines, "MEMBER INFORMATION, ORIENTATION AND PROPERTIES")) {
        auto m = field(l, 2, 3);
        if (!m) continue;
        ++members;
        const fr::Member& mem = fr::kMembers.at(static_cast<std::size_t>(*m - 1));
        const fr::Joint &j = fr::kJoints[mem.j - 1], &k = fr::kJoints[mem.k - 1];
        const fr::Section& s = fr::kSections[mem.section - 1];
        double length = std::hypot(k.x - j.x, k.y - j.y);
        EXPECT_EQ(field(l, 9, 3), mem.j) << l;
        EXPECT_EQ(field(l, 16, 3), mem.k) << l;
        EXPECT_EQ(field(l, 22, 3), mem.section) << l;
        EXPECT_NEAR(field(l, 28, 12).value_or(-1), s.inertia, 1e-8) << l;
        EXPECT_NEAR(field(l, 43, 12).value_or(-1), s.area, 1e-7) << l;
        EXPECT_EQ(field(l, 58, 6), length) << l;
        EXPECT_EQ(field(l, 66, 6), (k.y - j.y) / length) << l;
        EXPECT_EQ(field(l, 74, 6), (k.x - j.x) / length) << l;
    }
    EXPECT_EQ(members, 10);

    std::vector<std::array<int, 4>> restraints;
    for (const std::string& l : section(lines, "RESTRICTED JOINTS")) {
        auto j = field(l, 16, 2);
        auto x = field(l, 34, 2), y = field(l, 49, 2), z = field(l, 64, 2);
        if (j && x && y && z) restraints.push_back({int(*j), int(*x), int(*y), int(*z)});
    }
    EXPECT_EQ(restraints,
              (std::vector<std::array<int, 4>>{{1, 1, 1, 1}, {4, 1, 1, 1}, {7, 1, 1, 0}}));

    std::vector<std::string> pinned = section(lines, "PINNED MEMBERS");
    auto row = std::find_if(pinned.begin(), pinned.end(),
                            [](const std::string& l) { return field(l, 15, 3).has_value(); });
    ASSERT_NE(row, pinned.end());
    EXPECT_EQ(field(*row, 15, 3), 8);
    EXPECT_EQ(text_at(*row, 32, 11), "  5   /   8");
    EXPECT_EQ(field(*row, 50, 2), 0);
    EXPECT_EQ(field(*row, 63, 2), 1);
}

// The sketch, on paper and on the screen. The frame is 8 wide and 9 * 0.600024 high after the
// character-cell correction, so the scale is 45 / 5.4002 = 8.333: 67 columns wide (4 columns
// of margin on the left) and 45 lines high. Joint (X, Y) sits at print column
// round(8.333 X) + 5 and picture line round(8.333 * 0.600024 Y) counted from the bottom.
TEST_F(Road, SketchDrawsTheFrameAtScale) {
    std::vector<std::string> lines = report_lines(run_->printed["geometry"]);
    std::size_t date = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "         2024-05-01") date = i;
    ASSERT_GT(date, 0u);
    ASSERT_EQ(lines.size(), date + 2 + 47) << "a blank line and 47 picture lines";
    auto cell = [&](int column, int line) {
        const std::string& l = lines[date + 2 + static_cast<std::size_t>(46 - line)];
        return column <= static_cast<int>(l.size()) ? l[static_cast<std::size_t>(column - 1)] : ' ';
    };
    struct Mark {
        int column, line;
        char c;
    };
    const Mark joints[] = {{5, 0, '#'},   {5, 15, '+'}, {5, 30, '+'},  {38, 0, '#'}, {38, 15, '+'},
                           {38, 30, '+'}, {72, 0, '#'}, {72, 15, '+'}, {72, 45, '+'}};
    for (const Mark& m : joints)
        EXPECT_EQ(cell(m.column, m.line), m.c) << m.column << "," << m.line;
    std::string picture;
    for (std::size_t i = date + 2; i < lines.size(); ++i) picture += lines[i];
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '#'), 3);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '+'), 6);
    // Columns and beams are unbroken runs between their joints.
    for (int line = 1; line < 30; ++line) {
        if (line == 15) continue;
        for (int column : {5, 38, 72}) EXPECT_EQ(cell(column, line), '*') << column << "," << line;
    }
    for (int column = 6; column < 38; ++column) {
        EXPECT_EQ(cell(column, 15), '*') << column;
        EXPECT_EQ(cell(column, 30), '*') << column;
    }
    // The rafter: one cell in each column between joints 6 and 9.
    for (int column = 39; column < 72; ++column) {
        int marks = 0;
        for (int line = 30; line <= 45; ++line) marks += cell(column, line) == '*';
        EXPECT_EQ(marks, 1) << column;
    }
    // The screen shows the same picture (its foot stays in view).
    const std::string& foot = lines.back();
    bool on_screen = false;
    for (const Page& p : run_->screens)
        for (const std::string& r : p.rows)
            on_screen = on_screen || (r.substr(0, foot.size()) == foot &&
                                      r.find_first_not_of(' ', foot.size()) == std::string::npos);
    EXPECT_TRUE(on_screen) << foot;
}

TEST_F(Road, IntegrationStoresTheStationLoadsAndTheCases) {
    Config cfg = config();
    EXPECT_EQ(read_envelope_record(cfg, kEnvelopeCaseFlagsRecord),
              (EnvelopeRecord{1, 1, 1, 0, 1, 0}));
    EnvelopeData d = read_envelope_data(cfg);
    EXPECT_EQ(d.fc, 210);
    EXPECT_EQ(d.fy, 4200);
    EXPECT_EQ(d.cover, 5);
    EXPECT_EQ(d.limit_angle, 40);
    EXPECT_EQ(d.mode, 'D');
    for (std::size_t n = 0; n < fr::kCombinations.size(); ++n) {
        EnvelopeRecord r = read_envelope_record(cfg, static_cast<int>(n) + 2);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_FLOAT_EQ(r[k], static_cast<float>(fr::kCombinations[n][k])) << n + 1;
    }
    EXPECT_EQ(read_envelope_record(cfg, 6), (EnvelopeRecord{}));
    EXPECT_TRUE(snap("envelope-menu-integrated").shows("Combinations : 4 of 30 in use"));

    // Station loads: a full uniform load w over a member of length L gives wL/8 to each of
    // the eight stretch stations; the live point load at mid-span of beam 7 lies on the
    // boundary of stretches 5 and 6 and is shared by their stations.
    auto uniform = [](double each) {
        std::array<double, 10> v{};
        for (std::size_t s = 1; s <= 8; ++s) v[s] = each;
        return v;
    };
    struct Expected {
        int member, slot;
        std::array<double, 10> stations;
    };
    const Expected table[] = {
        {7, 1, uniform(2000 * 4 / 8.0)},
        {8, 1, uniform(2000 * 4 / 8.0)},
        {10, 1, uniform(960 * 5 / 8.0)},
        {7, 2, {0, 0, 0, 0, 1500, 1500, 0, 0, 0, 0}},
        {7, 3, {}},
        {1, 3, uniform(400 * 3 / 8.0)},
        {10, 3, uniform(108 * 5 / 8.0)},
        {3, 1, {}},
    };
    RecordFile equiv(equiv_file(cfg), 200, RecordFile::Mode::read_only);
    for (const Expected& e : table) {
        std::array<float, 50> rec{};
        equiv.read_floats(e.member, rec);
        for (std::size_t s = 0; s < 10; ++s)
            EXPECT_NEAR(rec[static_cast<std::size_t>(e.slot - 1) * 10 + s], e.stations[s], 0.01)
                << "member " << e.member << " slot " << e.slot << " station " << s + 1;
    }
}

// Envelope values at the member ends, combined by hand from the end-actions of the results
// report: the moment at end J is minus its end-action moment (the report prints it so), at
// end K the end-action moment itself; the shear follows the printed shear at both ends.
TEST_F(Road, EnvelopesAtTheEndsComeFromTheReportedEndActions) {
    const std::size_t factor_of[] = {0, 1, 2, 4};  // DEAD, LIVE, WIND, TEMP among the six
    for (int m : {7, 8, 9, 10}) {
        ASSERT_TRUE(envelopes_->count(m)) << m;
        const EnvelopeBlock& b = envelopes_->at(m);
        EXPECT_EQ(b.end_j, fr::kMembers[m - 1].j);
        EXPECT_EQ(b.end_k, fr::kMembers[m - 1].k);
        for (int end : {0, 1}) {
            double mneg = 0, mpos = 0, vmax = 0, nmin = 0, nmax = 0;
            for (const auto& f : fr::kCombinations) {
                double mc = 0, vc = 0, nc = 0;
                for (std::size_t c = 0; c < fr::cases().size(); ++c) {
                    const auto& v = results(fr::cases()[c]).end_actions.at(m).values;
                    double k = f[factor_of[c]];
                    mc += k * v[end == 0 ? 2 : 5];
                    vc += k * v[end == 0 ? 1 : 4];
                    nc += k * v[end == 0 ? 0 : 3];
                }
                mneg = std::min(mneg, mc);
                mpos = std::max(mpos, mc);
                vmax = std::max(vmax, std::fabs(vc));
                nmin = std::min(nmin, nc);
                nmax = std::max(nmax, nc);
            }
            std::size_t s = end == 0 ? 0 : 8;
            std::string where = "member " + std::to_string(m) + (end == 0 ? " end J" : " end K");
            EXPECT_NEAR(b.rows.at("Mu-")[s], -mneg, 3) << where;
            EXPECT_NEAR(b.rows.at("Mu+")[s], mpos, 3) << where;
            EXPECT_NEAR(b.rows.at("Vu")[s], vmax, 3) << where;
            EXPECT_NEAR(b.fu[end == 0 ? 0 : 3], nmax, 3) << where;
            EXPECT_NEAR(b.fu[end == 0 ? 1 : 2], nmin, 3) << where;
        }
    }
    // The columns are steeper than the 40 degree limit: no block for them.
    for (int m = 1; m <= 6; ++m) EXPECT_FALSE(envelopes_->count(m)) << m;
}

// Design of the 30 x 50 beams (d = 45 cm, f'c 210, fy 4200): the tension steel solves
// Mu = 0.9 fy As (d - a/2) with a = As fy / (0.85 f'c b), a quadratic in As; minimum steel
// 14 b d / fy = 4.50 cm2; the shear stress is Vu / (b d); stirrups are needed where
// Vu / 0.85 passes half the concrete's 0.53 sqrt(f'c) b d, and while the concrete carries it
// all the spacing is d / 2 = 22 cm with two legs.
TEST_F(Road, BeamsAreDesignedByTheStrengthRules) {
    const double b = 30, d = 45, fc = 210, fy = 4200;
    const double ka = 1.176 * fy / (b * fc), kb = 1.111 / fy;
    auto steel = [&](double mu) {  // Kg-mt -> cm2
        return (d - std::sqrt(d * d - 2 * ka * kb * mu * 100)) / ka;
    };
    const double vc = 0.53 * std::sqrt(fc) * b * d;
    const std::array<double, 9> from_end = {0, 0.5, 1, 1.5, 2, 1.5, 1, 0.5, 0};
    for (int m : {7, 8, 9}) {
        const EnvelopeBlock& e = envelopes_->at(m);
        std::string who = "member " + std::to_string(m);
        EXPECT_EQ(e.section, "30  x  50") << who;
        EXPECT_EQ(e.length, 4.0) << who;
        EXPECT_EQ(e.asmin, 4.5) << who;
        EXPECT_EQ(e.rows.at("X"), from_end) << who;
        for (std::size_t s = 0; s < 9; ++s) {
            std::string at = who + " station " + std::to_string(s + 1);
            EXPECT_NEAR(e.rows.at("As-")[s], steel(e.rows.at("Mu-")[s]), 0.006) << at;
            EXPECT_NEAR(e.rows.at("As+")[s], steel(e.rows.at("Mu+")[s]), 0.006) << at;
            double vu = e.rows.at("Vu")[s];
            EXPECT_NEAR(e.rows.at("vu")[s], vu / (b * d), 0.006) << at;
            double vn = vu * 1.176471;
            if (std::fabs(vn - 0.5 * vc) < 0.01 * vc) continue;  // too close to call
            std::string bars = vn <= 0.5 * vc ? " N.R " : " 2@22";
            EXPECT_EQ(e.bars.at("BAR. # 3")[s], bars) << at;
            EXPECT_EQ(e.bars.at("BAR. # 4")[s], bars) << at;
        }
    }
    const EnvelopeBlock& rafter = envelopes_->at(10);
    EXPECT_EQ(rafter.section, "NOT  RECTANGULAR");
    EXPECT_EQ(rafter.length, 5.0);
    EXPECT_FALSE(rafter.rows.count("As-")) << "no design for a section that is not rectangular";
    EXPECT_TRUE(rafter.bars.empty());
}

// A field of the viewer's pages: the value on the row whose number field holds `n`.
std::optional<double> viewer_value(const Page& p, int number_col, int n, int col, int width) {
    for (int r = 1; r <= 24; ++r) {
        if (field(p.row(r), number_col, 3) == n) return field(p.row(r), col, width);
    }
    return std::nullopt;
}

// The keys of docs/WALKTHROUGH.md still lead through the example and through a portal of
// one's own. The portal (6 mt span, 4 mt columns, one section, fixed feet) under 2000 Kg/mt on
// the beam answers symmetrically, and as a hand calculation without sway gives it: beam
// stiffness 2EI/6 against column stiffness 4EI/4 shares the fixed-end moment wL^2/12 = 6000 so
// that the beam ends carry 4500, the feet half of it, the horizontal thrust is
// (4500 + 2250) / 4 and each foot takes wL/2 = 6000. The beam's shortening under the thrust,
// which the hand calculation leaves out, draws the column heads in and moves these by less
// than 1 %.
TEST(Walkthrough, KeysLeadThroughAndThePortalAnswersAsWorkedByHand) {
    ProjectFolder root;
    std::filesystem::path work = root.root() / "work";
    std::string setup =
        "'" + (bin() / "kaldex_setup").string() + "' '" + work.string() + "' >/dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    ScriptRun run = run_script(data("walkthrough.keys"), bin() / "MENU", work, startup(work));
    capture(run, "walkthrough");
    ASSERT_EQ(run.failure, "");

    const Page& joints = run.snaps.at("27-portal-joints");
    for (int col : {30, 45, 58}) {
        EXPECT_EQ(viewer_value(joints, 16, 1, col, 10), 0);
        EXPECT_EQ(viewer_value(joints, 16, 4, col, 10), 0);
    }
    auto x2 = viewer_value(joints, 16, 2, 30, 10), x3 = viewer_value(joints, 16, 3, 30, 10);
    ASSERT_TRUE(x2 && x3) << joints.text();
    EXPECT_EQ(*x2, -*x3);
    EXPECT_EQ(viewer_value(joints, 16, 2, 45, 10), viewer_value(joints, 16, 3, 45, 10));
    EXPECT_EQ(viewer_value(joints, 16, 2, 58, 10), -viewer_value(joints, 16, 3, 58, 10).value());

    const Page& supports = run.snaps.at("29-portal-supports");
    auto h1 = viewer_value(supports, 8, 1, 21, 10), h4 = viewer_value(supports, 8, 4, 21, 10);
    auto m1 = viewer_value(supports, 8, 1, 63, 10), m4 = viewer_value(supports, 8, 4, 63, 10);
    ASSERT_TRUE(h1 && h4 && m1 && m4) << supports.text();
    EXPECT_EQ(viewer_value(supports, 8, 1, 43, 10), 6000);
    EXPECT_EQ(viewer_value(supports, 8, 4, 43, 10), 6000);
    EXPECT_EQ(*h1, -*h4);
    EXPECT_EQ(*m1, -*m4);
    EXPECT_NEAR(std::fabs(*h1), 1687.5, 0.01 * 1687.5);
    EXPECT_NEAR(std::fabs(*m1), 2250, 0.01 * 2250);

    // The beam, member 2 from joint 2 to joint 3: shears wL/2, equal end moments.
    const Page& members = run.snaps.at("28-portal-members");
    int r = 0;
    for (int i = 1; i < 24 && r == 0; ++i)
        if (field(members.row(i), 11, 3) == 2) r = i;
    ASSERT_GT(r, 0) << members.text();
    EXPECT_EQ(field(members.row(r), 47, 10), 6000);
    EXPECT_EQ(field(members.row(r + 1), 47, 10), -6000);
    auto mj = field(members.row(r), 62, 10), mk = field(members.row(r + 1), 62, 10);
    ASSERT_TRUE(mj && mk);
    EXPECT_EQ(*mj, *mk);
    EXPECT_NEAR(std::fabs(*mj), 4500, 0.01 * 4500);
}

}  // namespace
}  // namespace kaldex::test
