// KALDEXIN on the portal example (columns 1-2 and 4-3 of 4 m, beam 2-3 of 6 m) and on small
// frames: the slots of EQUIV.DAT, record 32 of ENVELOPE.INF, the screen and the hand-over.
#include "envelope/load_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "common/errors.h"
#include "envelope_fixture.h"

namespace kaldex::envelope {
namespace {

using test::EquivRecord;

constexpr float kTol = 2e-3f;

// The ten values of a case slot (1..5) of an EQUIV.DAT record.
StationLoads slot(const EquivRecord& r, int s) {
    StationLoads q;
    for (int k = 0; k < kStations; ++k) q[k] = r[(s - 1) * kStations + k];
    return q;
}

void expect_loads(const StationLoads& got, const StationLoads& want, const char* what) {
    for (int k = 0; k < kStations; ++k) {
        EXPECT_NEAR(got[k], want[k], kTol * std::max(1.0f, std::fabs(want[k])))
            << what << ", station " << k + 1;
    }
}

StationLoads negated(StationLoads q) {
    for (float& v : q) v = -v;
    return q;
}

const StationLoads kZero{};
// WIND on column 1-2: a trapezoid 600 -> 900 kg/m over its 4 m, lumped by hand per stretch.
const StationLoads kWind{0,        307.8125f, 328.125f, 346.875f,  365.625f,
                         384.375f, 403.125f,  421.875f, 439.0625f, 3.125f};
// EART on column 1-2: a triangle 2000 -> 0 kg/m over the lower 2.5 m.
const StationLoads kEarth{33.3333f, 883.3333f, 700, 500, 300, 83.3333f, 0, 0, 0, 0};

class PortalIntegration : public ::testing::Test {
  protected:
    void SetUp() override {
        test::copy_portal(folder, test::PortalCopy::loads);
        // Four records of 7: what the cases do not rewrite must stay.
        EquivRecord sevens;
        sevens.fill(7);
        test::write_equiv(folder, {sevens, sevens, sevens, sevens});
    }
    test::Run run() {
        test::VirtualTerminal term(folder.config());
        test::Run r = test::run(load_integration, folder, term);
        screen = term;
        return r;
    }
    test::ProjectFolder folder;
    std::optional<test::VirtualTerminal> screen;
};

TEST_F(PortalIntegration, StationLoadsOfEveryCaseInItsSlot) {
    EXPECT_EQ(run().next, "EMENU");
    std::vector<EquivRecord> e = test::read_equiv(folder, 4);
    // DEAD: 2400 kg/m over the whole beam: 6·2400/8 = 1800 at each inner station.
    expect_loads(slot(e[1], 1), {0, 1800, 1800, 1800, 1800, 1800, 1800, 1800, 1800, 0}, "DEAD");
    expect_loads(slot(e[0], 1), kZero, "DEAD column");
    // LIVE: a triangle 0 -> 1800 kg/m from 1 to 4.5 m (3150 kg) and 2500 and 1000 kg points.
    StationLoads live = slot(e[1], 2);
    EXPECT_NEAR(std::accumulate(live.begin(), live.end(), 0.0f), 6650, 0.05);
    EXPECT_NEAR(live[0], 0, kTol);
    EXPECT_NEAR(live[9], 0, kTol);
    // WIND: the right column is a mirrored entry: the load acts in -X.
    expect_loads(slot(e[0], 3), kWind, "WIND column 1-2");
    expect_loads(slot(e[2], 3), negated(kWind), "WIND column 4-3, mirrored");
    expect_loads(slot(e[1], 3), kZero, "WIND beam");
    // SISM has joint loads only: its slot is rewritten with zeros.
    for (int m = 0; m < 3; ++m) expect_loads(slot(e[m], 4), kZero, "SISM");
    // EART goes to slot 5 (the temperature case has none).
    expect_loads(slot(e[0], 5), kEarth, "EART");
    // Record 4 lies beyond the three members and stays as it was.
    for (float v : e[3]) EXPECT_EQ(v, 7);

    EXPECT_EQ(read_envelope_record(folder.config(), kEnvelopeCaseFlagsRecord),
              (EnvelopeRecord{1, 1, 1, 1, 1, 1}));
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string case_row(const char* title, const std::string& member) {
    std::string row = "    CASE : " + std::string(title);
    if (!member.empty()) row += std::string(38 - row.size(), ' ') + member;
    return row;
}

TEST_F(PortalIntegration, OneLinePerCaseWithItsLastProgress) {
    // A case not entered: both of its files empty.
    folder.write("B/LIVELOAD.DAT", "");
    folder.write("B/LIVEPUNT.DAT", "");
    run();
    const test::VirtualTerminal& t = *screen;
    EXPECT_EQ(trimmed(t.row(3)),
              std::string(13, ' ') + "*** LOAD INTEGRATION OF PLANE FRAMED STRUCTURES ***");
    EXPECT_EQ(trimmed(t.row(8)), std::string(34, ' ') + "PROJECT");
    EXPECT_EQ(t.at(10, 10, 62),
              "|" + std::string(24, ' ') + "PORTAL FRAME" + std::string(24, ' ') + "|");
    EXPECT_EQ(trimmed(t.row(12)), std::string(78, '~'));
    EXPECT_EQ(trimmed(t.row(13)), case_row("[  DEAD LOAD  ]", "Member : 1 ---> 1"));
    EXPECT_EQ(trimmed(t.row(15)), case_row("[  LIVE LOAD  ]", "DOESN'T EXIST"));
    EXPECT_EQ(trimmed(t.row(17)), case_row("[  WIND LOAD  ]", "Member : 2 ---> 2"));
    EXPECT_EQ(trimmed(t.row(19)), case_row("[ SEISMIC LOAD ]", ""));
    EXPECT_EQ(trimmed(t.row(21)), case_row("[ TEMPERATURE ]", ""));
    EXPECT_EQ(trimmed(t.row(23)), case_row("[  EARTH LOAD ]", "Member : 1 ---> 1"));

    // The empty case keeps its slot and flag 0.
    std::vector<EquivRecord> e = test::read_equiv(folder, 3);
    for (int k = 0; k < kStations; ++k) EXPECT_EQ(slot(e[1], 2)[k], 7);
    EXPECT_EQ(read_envelope_record(folder.config(), kEnvelopeCaseFlagsRecord),
              (EnvelopeRecord{1, 0, 1, 1, 1, 1}));
}

TEST_F(PortalIntegration, DamagedLoadFileWritesNothing) {
    const struct {
        const char* loads;
        const char* fault;
    } cases[] = {
        {" 0  0  1  0  0  1  9  1  0  2000  0  0  2.5 ", "B:EARTLOAD.DAT: member number 9"},
        // Station loads too large for the binary form: the load file is at fault, not EQUIV.DAT.
        {" 0  0  1  0  0  1  1  1  0 -3E38 -3E38  0  2.5 ",
         "B:EARTLOAD.DAT: its loads give station loads that cannot be stored"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.loads);
        folder.write("B/EARTLOAD.DAT", k.loads);
        std::string before = folder.read("EQUIV.DAT");
        try {
            run();
            ADD_FAILURE() << "no fault";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(k.fault), std::string::npos) << e.what();
        }
        EXPECT_EQ(folder.read("EQUIV.DAT"), before);
        EXPECT_FALSE(folder.exists("ENVELOPE.INF"));
    }
}

// A 10 ft beam from joint 1 (0,0) to joint 2 (10,0) in English units.
Geometry english_beam() {
    Geometry g;
    g.name = "ENGLISH BEAM";
    g.date = "1 MAY 1988";
    g.e = 3600000;
    g.joints = {{0, 0}, {10, 0}};
    g.restraints = {{1, {1, 1, 1}}};
    g.rectangular = {{12, 24}};
    Member m;
    m.jj = 1;
    m.jk = 2;
    g.members = {m, m};
    g.members[1].jj = 2;  // the same beam entered right to left
    g.members[1].jk = 1;
    return g;
}

TEST(EnglishIntegration, StationLoadsInKilograms) {
    test::ProjectFolder folder(2);
    test::write_frame(folder, english_beam());
    // 100 lb/ft over the beam and 1000 lb at mid-span, on both members.
    LoadFile lf;
    lf.iv = 1;
    LoadGroupRecord r;
    r.members = {1, 2};
    r.distributed = {{100, 100, 0, 10}};
    r.points = {{5, 1000}};
    lf.records = {r};
    const Config cfg = folder.config();
    write_load_file(case_file(cfg, 1, "LOAD.DAT"), lf, false);
    write_point_file(case_file(cfg, 1, "PUNT.DAT"), {1, 2});
    for (int c = 2; c <= kCases; ++c) empty_file(case_file(cfg, c, "LOAD.DAT"));

    test::VirtualTerminal term(cfg);
    test::run(load_integration, folder, term);
    std::vector<EquivRecord> e = test::read_equiv(folder, 2);
    // 148.818 kg/m over stretches of 0.381 m: 56.700 kg; the 453.6 kg point lies on the
    // boundary of stretches 5 and 6 and is split between stations 5 and 6.
    const float w = 100 * 1.48818f * 10 * 0.3048f / 8, p = 453.6f / 2;
    const StationLoads want{0, w, w, w, w + p, w + p, w, w, w, 0};
    expect_loads(slot(e[0], 1), want, "left to right");
    // Entered right to left: member axes point left, the loads act in +y and read negative,
    // counted from end J on the right; the symmetric load looks the same from there.
    expect_loads(slot(e[1], 1), negated(want), "right to left");
    EXPECT_EQ(read_envelope_record(cfg, kEnvelopeCaseFlagsRecord),
              (EnvelopeRecord{1, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kaldex::envelope
