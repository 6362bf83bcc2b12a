// The programs that set records of KALDEX.INF and ENVELOPE.INF (the installation, the main
// menu, the envelope menu), each run on a session's keys and stopped by SIGKILL before each
// change it makes and at random moments: every file must be left with its old contents or its
// new complete contents.
#include <gtest/gtest.h>

#include "common/envelope_files.h"
#include "common/files.h"
#include "common/project_files.h"
#include "tests/interruption_expect.h"
#include "tests/interruption_frames.h"

namespace kaldex::interruption {
namespace {

void delivered(const fs::path& root) {
    write_config(root);
}

void portal(const fs::path& root) {
    write_config(root);
    copy_portal(root);
}

// The portal with results for every case, as far as the menu looks (the report itself is a
// stand-in): the report form proposes the stored answers.
void portal_analysed(const fs::path& root) {
    const Config cfg = write_config(root);
    copy_portal(root);
    for (int c = 1; c <= kCases; ++c) replace_file(solu_file(cfg, c), "results");
}

// The portal with design data and five combinations in ENVELOPE.INF.
void portal_with_envelope_data(const fs::path& root) {
    const Config cfg = write_config(root);
    copy_portal(root);
    write_envelope_data(cfg, EnvelopeData{210, 4200, 5, 0, 'D'});
    const EnvelopeRecord combinations[] = {{1.4f, 1.7f, 0, 0, 0, 0},
                                           {1.05f, 1.275f, 1.275f, 0, 0, 0},
                                           {1.05f, 1.275f, -1.275f, 0, 0, 0},
                                           {0.9f, 0, 1.3f, 0, 0, 0},
                                           {0.9f, 0, -1.3f, 0, 0, 0}};
    int n = 2;
    for (const EnvelopeRecord& c : combinations) write_envelope_record(cfg, n++, c);
    for (; n <= kEnvelopeCaseFlagsRecord; ++n) write_envelope_record(cfg, n, EnvelopeRecord{});
}

class InterruptedSettings : public ::testing::TestWithParam<Session> {};

TEST_P(InterruptedSettings, EveryFileIsLeftOldOrNew) {
    expect_old_or_new(GetParam());
}

const Session kSessions[] = {
    {.name = "KALDEXIS terminal added, English units",
     .programs = {"KALDEXIS"},
     // A new terminal in the first free entry (no terminal chosen), then the unit system.
     .steps = {"1\r"
               "20\rMY TERMINAL\rY\r"
               "ESC\r[\r2\rJ\rEND\rY\r"
               "NC\rY\r"
               "BEL\rEND\rY\r"
               "BS\rEND\rY\r"
               "0\r",
               "3\r2\r"
               "0\r"},
     .prepare = delivered,
     .exit_code = 0},
    {.name = "KALDEXIS terminal, drives and units",
     .programs = {"KALDEXIS"},
     // Terminal 2 gets a new erase sequence; terminal 3 is chosen; then data on drive C,
     // English units and the end of the installation.
     .steps = {"1\r"
               "19\r2\rNC\rY\r"
               "ESC\rY\rEND\rY\r"
               "NC\rY\r"
               "NC\rY\r"
               "NC\rY\r",
               "3\r0\r",
               "2\r\rC\rY"
               "3\r2\r"
               "0\r"},
     .prepare = delivered,
     .exit_code = 0},
    {.name = "MENU analysis case flags",
     .programs = {"MENU"},
     .stand_ins = {"KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08"},
     // LIVE, SISM and EART no longer analysed: records 83, 85 and 87. The chain runs as the
     // menu's child; its stand-in's exit is reported, a key returns to the menu.
     .steps = {"6\r"
               "\rN\r\rN\r\rN\r"
               "Y",
               "x0\r"},
     .prepare = portal,
     .exit_code = 0},
    {.name = "MENU results report options",
     .programs = {"MENU"},
     .stand_ins = {"KALDEXRR"},
     // Fixed-end actions not printed, LIVE and WIND not reported: records 8, 89 and 90.
     .steps = {"7\r"
               "\rN\r\r"
               "\rN\rN\r\r\r\r"
               "Y"},
     .prepare = portal_analysed},
    {.name = "MENU geometry report options",
     .programs = {"MENU"},
     .stand_ins = {"KALDEXGR", "KALDEX10"},
     // No cover page: both options live in record 7.
     .steps = {"9\r"
               "N\r\r"
               "Y"},
     .prepare = portal},
    {.name = "EMENU design data",
     .programs = {"EMENU"},
     .stand_ins = {"MENU"},
     .steps = {"1\r"
               "250\r\r\r\r\r"
               "Y",
               "0\r"},
     .prepare = portal_with_envelope_data},
    {.name = "EMENU design data and combinations",
     .programs = {"EMENU"},
     .stand_ins = {"MENU"},
     // A new f'c (record 1); then combinations 1, 6 and 7 on the first page (records 2, 7, 8).
     .steps = {"1\r"
               "250\r\r\r\r\r"
               "Y",
               "2\r"
               "N1\r1.2\r1.6\r\r\r\r\r"
               "N6\r1\r1\r1\r\r\r\r"
               "N7\r0.9\r\r\r\r\r1\r"
               "YYY",
               "0\r"},
     .prepare = portal_with_envelope_data},
};

INSTANTIATE_TEST_SUITE_P(Sessions, InterruptedSettings, ::testing::ValuesIn(kSessions), test_name);

}  // namespace
}  // namespace kaldex::interruption
