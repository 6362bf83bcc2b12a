// What must be in place before the envelope program can give meaningful envelopes.
#include "menu/envelope_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/envelope_files.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::menu {
namespace {

using kaldex::test::ProjectFolder;

struct Situation {
    const char* what;
    std::function<void(ProjectFolder&, const Config&)> change;
    const char* refusal;
};

TEST(EnvelopeRefusal, NamesTheFirstMissingStep) {
    // The base: design data, 1.4 DEAD + 1.7 LIVE, DEAD and LIVE integrated and analysed.
    auto base = [](ProjectFolder& p, const Config& cfg) {
        write_envelope_data(cfg, EnvelopeData{210, 4200, 5, 0, 'D'});
        write_envelope_record(cfg, 2, {1.4f, 1.7f, 0, 0, 0, 0});
        write_envelope_record(cfg, kEnvelopeCaseFlagsRecord, {1, 1, 0, 0, 0, 0});
        p.write("B/DEADSOLU.DAT", "x");
        p.write("B/LIVESOLU.DAT", "x");
    };
    const Situation cases[] = {
        {"ready", [](ProjectFolder&, const Config&) {}, ""},
        {"no fy",
         [](ProjectFolder&, const Config& c) {
             write_envelope_data(c, EnvelopeData{210, 0, 5, 0, 'E'});
         },
         "ENTER THE DESIGN DATA FIRST (SELECTION 1)"},
        {"no combination", [](ProjectFolder&, const Config& c) { write_envelope_record(c, 2, {}); },
         "ENTER THE LOAD COMBINATIONS FIRST (SELECTION 2)"},
        {"not integrated",
         [](ProjectFolder&, const Config& c) {
             write_envelope_record(c, kEnvelopeCaseFlagsRecord, {});
         },
         "RUN THE LOAD INTEGRATION FIRST (SELECTION 3)"},
        {"live not analysed",
         [](ProjectFolder& p, const Config&) { p.write("B/LIVESOLU.DAT", ""); },
         "CASE LIVE HAS NO RESULTS: RUN THE ANALYSIS FIRST"},
        // Live not integrated: the combination cannot be used, whatever the results.
        {"live not integrated",
         [](ProjectFolder&, const Config& c) {
             write_envelope_record(c, kEnvelopeCaseFlagsRecord, {1, 0, 0, 0, 0, 0});
         },
         "NO COMBINATION USES INTEGRATED CASES ONLY"},
        // ... but a second combination of dead load alone can.
        {"dead alone",
         [](ProjectFolder& p, const Config& c) {
             write_envelope_record(c, kEnvelopeCaseFlagsRecord, {1, 0, 0, 0, 0, 0});
             write_envelope_record(c, 3, {0.9f, 0, 0, 0, 0, 0});
             p.write("B/LIVESOLU.DAT", "");
         },
         ""},
        // A case that is integrated but used by no combination needs no results.
        {"temperature unused",
         [](ProjectFolder&, const Config& c) {
             write_envelope_record(c, kEnvelopeCaseFlagsRecord, {1, 1, 0, 0, 1, 0});
         },
         ""},
    };
    for (const Situation& s : cases) {
        SCOPED_TRACE(s.what);
        ProjectFolder p;
        Config cfg = p.config();
        base(p, cfg);
        s.change(p, cfg);
        EXPECT_EQ(envelope_refusal(cfg), s.refusal);
    }
}

TEST(EnvelopeRefusal, AMissingEnvelopeFileAsksForTheDesignData) {
    ProjectFolder p;
    EXPECT_EQ(envelope_refusal(p.config()), "ENTER THE DESIGN DATA FIRST (SELECTION 1)");
}

}  // namespace
}  // namespace kaldex::menu
