// EMENU on the virtual terminal: the design data and the combinations it writes to
// ENVELOPE.INF, and the programs it starts.
#include <gtest/gtest.h>

#include "common/envelope_files.h"
#include "menu/combinations.h"
#include "menu/envelope_menu_program.h"
#include "menu/tests/menu_fixture.h"

namespace kaldex::menu::test {
namespace {

std::string enters(int n) {
    return std::string(static_cast<std::size_t>(n), '\r');
}

// ENVELOPE.INF with design data, two combinations and the dead and live cases integrated and
// analysed.
void ready_for_envelopes(MenuSession& m) {
    Config cfg = m.folder.config();
    write_envelope_data(cfg, EnvelopeData{210, 4200, 5, 0, 'D'});
    write_envelope_record(cfg, 2, {1.4f, 1.7f, 0, 0, 0, 0});
    write_envelope_record(cfg, 3, {0.9f, 0, 0, 0, 0, 0});
    write_envelope_record(cfg, kEnvelopeCaseFlagsRecord, {1, 1, 0, 0, 0, 0});
    m.folder.write("B/DEADSOLU.DAT", std::string(24, '\0'));
    m.folder.write("B/LIVESOLU.DAT", std::string(24, '\0'));
}

TEST(EnvelopeMenu, DesignDataAreCheckedAndWrittenToRecordOne) {
    MenuSession m;  // no ENVELOPE.INF yet: every field must be entered
    std::string keys =
        "1\r"
        "210\r"
        "0\r4200\r"
        "5\r"
        "95\r0\r"
        "\rX\rD\r"
        "Y"
        "0\r";
    EXPECT_EQ(m.run(envelope_menu, keys), "MENU");
    EXPECT_EQ(m.term->bells(), 4);  // fy 0, angle 95, the blank mode kept, mode X
    EnvelopeData d = read_envelope_data(m.folder.config());
    EXPECT_EQ(d.fc, 210);
    EXPECT_EQ(d.fy, 4200);
    EXPECT_EQ(d.cover, 5);
    EXPECT_EQ(d.limit_angle, 0);
    EXPECT_EQ(d.mode, 'D');
    EXPECT_EQ(m.folder.read("ENVELOPE.INF").size(), 24u);  // record 1 only
    EXPECT_TRUE(m.wrote("Concrete Strength f'c [Kg/cm2] ........ : "));
}

TEST(EnvelopeMenu, DesignDataKeptWithEnterAndRedoneAfterN) {
    MenuSession m;
    ready_for_envelopes(m);
    const std::string before = m.folder.read("ENVELOPE.INF");
    EXPECT_EQ(m.run(envelope_menu, "1\r" + enters(5) + "N" +
                                       "\r\r\r30\rE\r"
                                       "Y"
                                       "0\r"),
              "MENU");
    EnvelopeData d = read_envelope_data(m.folder.config());
    EXPECT_EQ(d.limit_angle, 30);
    EXPECT_EQ(d.mode, 'E');
    // The other records are untouched.
    EXPECT_EQ(m.folder.read("ENVELOPE.INF").substr(24), before.substr(24));
}

TEST(EnvelopeMenu, CombinationsCorrectedRowByRowOnTheirPage) {
    MenuSession m;
    ready_for_envelopes(m);
    const std::string before = m.folder.read("ENVELOPE.INF");
    // Page 1: correct combination 2 (a factor of 100 is refused). Page 2: as it is.
    // Page 3: 5 is not on the page; combination 25 gets a new row.
    std::string keys =
        "2\r"
        "N2\r"
        "\r\r100\r-0.5\r\r\r\r"
        "Y"
        "Y"
        "N5\r25\r"
        "1\r\r\r\r\r1.25\r"
        "Y"
        "0\r";
    EXPECT_EQ(m.run(envelope_menu, keys), "MENU");
    EXPECT_EQ(m.term->bells(), 2);
    Combinations c = read_combinations(m.folder.config());
    EXPECT_EQ(c[1], (EnvelopeRecord{0.9f, 0, -0.5f, 0, 0, 0}));
    EXPECT_EQ(c[24], (EnvelopeRecord{1, 0, 0, 0, 0, 1.25f}));
    EXPECT_EQ(c[0], (EnvelopeRecord{1.4f, 1.7f, 0, 0, 0, 0}));
    // Only records 3 and 26 were written; record 32 (the integration's) is as it was.
    std::string after = m.folder.read("ENVELOPE.INF");
    ASSERT_EQ(after.size(), before.size());
    for (int n = 1; n <= kEnvelopeCaseFlagsRecord; ++n) {
        if (n == 3 || n == 26) continue;
        std::size_t at = static_cast<std::size_t>(24 * (n - 1));
        EXPECT_EQ(after.substr(at, 24), before.substr(at, 24)) << n;
    }
}

TEST(EnvelopeMenu, CombinationRowsStayInTheirColumnsWhileEdited) {
    MenuSession m;
    ready_for_envelopes(m);
    m.run_until_keys_end(envelope_menu,
                         "2\r"
                         "N1\r"
                         "\r2\r");  // in the third field of row 1
    const VirtualTerminal& t = *m.term;
    EXPECT_EQ(t.at(9, 1, 61), "  COMB.     DEAD     LIVE     WIND     SISM     TEMP     EART");
    EXPECT_EQ(t.at(11, 1, 58), "      1     1.4      2        0        0        0        0");
    EXPECT_EQ(t.cursor_row(), 11);
    EXPECT_EQ(t.cursor_column(), 30);
}

struct Start {
    const char* keys;
    const char* next;
};

TEST(EnvelopeMenu, StartsTheIntegrationAndTheEnvelopes) {
    const Start cases[] = {{"3\r", "KALDEXIN"}, {"4\r", "KALDEXEN"}, {"0\r", "MENU"}};
    for (const Start& s : cases) {
        MenuSession m;
        ready_for_envelopes(m);
        EXPECT_EQ(m.run(envelope_menu, s.keys), s.next);
        EXPECT_EQ(m.term->bells(), 0);
    }
}

TEST(EnvelopeMenu, RefusesToStartWhatCannotRun) {
    MenuSession m;
    ready_for_envelopes(m);
    m.unbuild("KALDEXIN");
    write_envelope_record(m.folder.config(), kEnvelopeCaseFlagsRecord, {});
    EXPECT_EQ(m.run(envelope_menu,
                    "3\r"
                    "4\r"
                    "0\r"),
              "MENU");
    EXPECT_EQ(m.term->bells(), 2);
    EXPECT_TRUE(m.wrote("*** PROGRAM KALDEXIN IS NOT BUILT YET ***"));
    EXPECT_TRUE(m.wrote("*** RUN THE LOAD INTEGRATION FIRST (SELECTION 3) ***"));
    EXPECT_TRUE(m.wrote("Integrated   : none"));
}

}  // namespace
}  // namespace kaldex::menu::test
