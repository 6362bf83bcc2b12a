// KALDEXEN on a hand-worked frame: beam 1-2 (8 m, 30 x 60 cm), column 3-2 and beam 2-4 (6 m,
// not rectangular). DEAD loads both beams with 1000 and 800 kg at the inner stations, LIVE the
// first beam with 500 kg; WIND has end actions only. Combinations 1.5 D + 2 L, D + L + W,
// 0.5 D + 1.5 W and one with the (not analysed) seismic case.
//
// Member 1, per case from VJ, MJ and the station loads (V falls by W at each station, M grows
// by V·L/8 + W·L/16):
//   DEAD  V 4000 3000 ... -4000     M -5000 -1500 1000 2500 3000 2500 1000 -1500 -5000
//   LIVE  half of DEAD
//   WIND  V -1000 throughout        M 4000 3000 2000 1000 0 -1000 -2000 -3000 -4000
// Combined: 1.5D+2L  M -12500 -3750 2500 6250 7500 6250 2500 -3750 -12500
//           D+L+W    M  -3500   750 3500 4750 4500 2750 -500 -5250 -11500
//           0.5D+1.5W M  3500  3750 3500 2750 1500 -250 -2500 -5250 -8500
// Steel (b 30, d 55, f'c 210, fy 4200): all moments below Mu,max = 44424 kg·m, At by the
// iteration, e.g. 12500 kg·m -> 6.29 cm²; Asmin = 14·30·55/4200 = 5.50; vu = Vmax/1650.
// Stirrups: Vc = 12673 kg; Vn = 1.176471·Vmax exceeds 0.5·Vc from Vmax = 5386 kg up, and
// then Vs <= 0 gives the spacing d/2 = 27.5 cm.
#include "envelope/envelope_design.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "envelope/load_integration.h"
#include "envelope_fixture.h"

namespace kaldex::envelope {
namespace {

Geometry hand_frame(int units = 1) {
    Geometry g;
    g.name = "HAND FRAME";
    g.date = "12 MARCH 1987";
    g.e = 250000;
    g.joints = {{0, 3}, {8, 3}, {8, 0}, {14, 3}};
    g.restraints = {{1, {1, 1, 1}}, {3, {1, 1, 1}}};
    g.rectangular = {{30, 60}, {30, 30}};
    if (units != 1) g.rectangular = {{12, 24}, {12, 12}};  // inches
    g.other = {{0.005f, 0.2f}};
    for (auto [j, k, section] : {std::tuple{1, 2, 1}, {3, 2, 2}, {2, 4, 3}}) {
        Member m;
        m.jj = j;
        m.jk = k;
        m.section = section;
        g.members.push_back(m);
    }
    return g;
}

// Station loads W(1..10) in slot 1 (DEAD) and 2 (LIVE); values scaled by `force` (kg per unit).
test::EquivRecord equiv_record(float dead, float live, float force) {
    test::EquivRecord r{};
    for (int s = 2; s <= 9; ++s) {
        r[s - 1] = dead * force;
        r[10 + s - 1] = live * force;
    }
    r[9] = 99999;  // value 10 (end K) is not used
    return r;
}

struct HandFrame {
    explicit HandFrame(int units = 1) : folder(units) {
        test::write_frame(folder, hand_frame(units));
        const float force = units == 1 ? 1 : 0.4536f;
        test::EquivRecord column = equiv_record(123, 456, force);
        test::write_equiv(folder,
                          {equiv_record(1000, 500, force), column, equiv_record(800, 0, force)});
        const SixValues none{};
        test::write_member_results(folder, 1, 4,
                                   {{500, 4000, 5000, -500, 4000, -5000},
                                    {7, 7, 7, 7, 7, 7},
                                    {0, 3200, 3000, 0, 3200, -3000}});
        test::write_member_results(folder, 2, 4,
                                   {{200, 2000, 2500, -200, 2000, -2500}, none, none});
        test::write_member_results(folder, 3, 4,
                                   {{-300, -1000, -4000, 300, 1000, -4000}, none, none});
        for (int c = 4; c <= kCases; ++c) empty_file(case_file(folder.config(), c, "SOLU.DAT"));
        if (units == 1) {
            control({210, 4200, 5, 10, 'D'});
        } else {
            // Seismic design; SISM has no member forces, so D + SISM adds nothing new to the
            // envelopes, which read as on the metric page.
            test::write_member_results(folder, 4, 4, {none, none, none});
            control({3000, 60000, 2, 10, 'D'}, {1, 1, 1, 1, 0, 0});
        }
    }
    void control(const EnvelopeData& d, std::array<float, kCases> flags = {1, 1, 1, 0, 0, 0}) {
        test::write_control(folder, d,
                            {{1.5f, 2, 0, 0, 0, 0},
                             {1, 1, 1, 0, 0, 0},
                             {0.5f, 0, 1.5f, 0, 0, 0},
                             {1, 0, 0, 1, 0, 0}},
                            flags);
    }
    test::Run run() {
        test::VirtualTerminal t(folder.config(), "\r");
        test::Run r = test::run(envelope_design, folder, t);
        term = t;
        return r;
    }
    test::ProjectFolder folder;
    std::optional<test::VirtualTerminal> term;
};

void expect_page(const std::string& printed, const std::string& testdata) {
    std::vector<std::string> got = test::printed_lines(printed),
                             want = test::expected_pages("envelope/testdata/" + testdata);
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<extra>")
            << testdata << " line " << i + 1;
    }
}

TEST(HandFrame, DesignReportMatchesTheHandWorkedPage) {
    HandFrame h;
    test::Run r = h.run();
    EXPECT_EQ(r.next, "EMENU");
    expect_page(r.printed, "hand_frame_design.txt");
    // The progress box, rewritten in place, shows the last member.
    EXPECT_EQ(h.term->at(11, 28, 27), std::string(27, '-'));
    EXPECT_EQ(h.term->at(12, 28, 27), "|Member : 3    ---> 3     |");
    EXPECT_EQ(h.term->at(13, 28, 27), std::string(27, '-'));
}

TEST(HandFrame, EnvelopeModePrintsNoDesign) {
    HandFrame h;
    h.control({210, 4200, 5, 10, 'E'});
    expect_page(h.run().printed, "hand_frame_envelopes.txt");
}

TEST(HandFrame, EnglishUnitsConvertedInAndBack) {
    HandFrame h(2);
    expect_page(h.run().printed, "hand_frame_english.txt");
}

TEST(HandFrame, BeamTestAtZeroDegrees) {
    // At 0° only members with cos α = 1 pass: member 3 entered from 4 to 2 (cos α = -1) drops out.
    HandFrame h;
    h.control({210, 4200, 5, 0, 'E'});
    Geometry g = hand_frame();
    std::swap(g.members[2].jj, g.members[2].jk);
    test::write_frame(h.folder, g);
    std::string printed = h.run().printed;
    EXPECT_NE(printed.find("MEMBER #:  1"), std::string::npos);
    EXPECT_EQ(printed.find("MEMBER #:  2"), std::string::npos);
    EXPECT_EQ(printed.find("MEMBER #:  3"), std::string::npos);
}

TEST(HandFrame, NoValidCombinationIsMarkedInEveryBlock) {
    HandFrame h;
    h.control({210, 4200, 5, 10, 'D'}, {0, 0, 0, 0, 0, 0});
    std::vector<std::string> lines = test::printed_lines(h.run().printed);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "         *** NO VALID LOAD COMBINATION ***"),
              2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Mu", 0) == 0; }),
              0);
}

TEST(HandFrame, DegenerateDesignDataAreMarked) {
    struct Case {
        EnvelopeData data;
        const char* marker;
    };
    const Case cases[] = {{{210, 0, 5, 10, 'D'}, "*** NO DESIGN : fy <= 0 ***"},
                          {{0, 4200, 5, 10, 'D'}, "*** NO DESIGN : f'c <= 0 ***"}};
    for (const Case& c : cases) {
        HandFrame h;
        h.control(c.data);
        std::string printed = h.run().printed;
        EXPECT_NE(printed.find(c.marker), std::string::npos) << c.marker;
        EXPECT_EQ(printed.find("As-"), std::string::npos) << c.marker;
        EXPECT_NE(printed.find("NOT  RECTANGULAR"), std::string::npos) << c.marker;
    }
}

TEST(HandFrame, ShallowSectionPrintsEnvelopesOnly) {
    // H - 2·d' = 60 - 60 < 1: no design, the section size is still shown.
    HandFrame h;
    h.control({210, 4200, 30, 10, 'D'});
    std::string printed = h.run().printed;
    EXPECT_NE(printed.find("SECTION : 30  x  60"), std::string::npos);
    EXPECT_EQ(printed.find("As-"), std::string::npos);
}

TEST(MissingFiles, ClearMessageAndBackToTheEnvelopeMenu) {
    struct Case {
        const char* what;
        void (*damage)(test::ProjectFolder&);
        const char* message;
    };
    const Case cases[] = {
        {"no ENVELOPE.INF",
         [](test::ProjectFolder& p) { std::filesystem::remove(p.root() / "ENVELOPE.INF"); },
         "*** ENVELOPE.INF DOESN'T EXIST : ENTER THE DESIGN DATA FIRST ***"},
        {"no EQUIV.DAT",
         [](test::ProjectFolder& p) { std::filesystem::remove(p.root() / "EQUIV.DAT"); },
         "*** EQUIV.DAT DOESN'T EXIST : RUN THE LOAD INTEGRATION FIRST ***"},
        {"WIND not analysed", [](test::ProjectFolder& p) { p.write("B/WINDSOLU.DAT", ""); },
         "*** B:WINDSOLU.DAT HOLDS NO RESULTS : RUN THE ANALYSIS ***"},
        {"WIND results deleted",
         [](test::ProjectFolder& p) { std::filesystem::remove(p.root() / "B/WINDSOLU.DAT"); },
         "*** B:WINDSOLU.DAT HOLDS NO RESULTS : RUN THE ANALYSIS ***"},
    };
    for (const Case& c : cases) {
        HandFrame h;
        c.damage(h.folder);
        test::Run r = h.run();
        EXPECT_EQ(r.next, "EMENU") << c.what;
        EXPECT_EQ(r.printed, "") << c.what;
        EXPECT_EQ(h.term->row(11).substr(4, std::string(c.message).size()), c.message) << c.what;
        EXPECT_EQ(h.term->keys_left(), 0u) << c.what;  // the message waited for a key
    }
}

// A cut EQUIV.DAT would read as members without loads: it is damage, named.
TEST(MissingFiles, ACutEquivalentLoadsFileIsDamaged) {
    HandFrame h;
    std::filesystem::resize_file(h.folder.root() / "EQUIV.DAT", kEquivValues * 4 - 1);
    try {
        h.run();
        ADD_FAILURE() << "taken as good";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("EQUIV.DAT: damaged (199 bytes; ", 0), 0u)
            << e.what();
    }
}

TEST(MissingFiles, OnlyResultsThatAValidCombinationUsesAreNeeded) {
    // TEMP flagged but used by no combination: its missing results do not matter.
    HandFrame h;
    h.control({210, 4200, 5, 10, 'E'}, {1, 1, 1, 0, 1, 0});
    EXPECT_NE(h.run().printed.find("MEMBER #:  1"), std::string::npos);
    // SISM flagged makes combination 4 valid, and it needs the SISM results.
    h.control({210, 4200, 5, 10, 'E'}, {1, 1, 1, 1, 0, 0});
    test::Run r = h.run();
    EXPECT_EQ(r.printed, "");
    EXPECT_TRUE(h.term->shows("B:SISMSOLU.DAT HOLDS NO RESULTS"));
}

}  // namespace
}  // namespace kaldex::envelope
