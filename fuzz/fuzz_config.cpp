// KALDEX.INF: start-up, both views and single-record writes.
#include "common/config.h"
#include "common/errors.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    // This overwrites the delivered configuration that scratch_root put there, so start-up meets
    // the raw input.
    fuzz::put_file("KALDEX.INF", data, size);
    fuzz::well_handled([&] {
        ConfigFile f = ConfigFile::load(fuzz::scratch_root());
        Config c = startup(fuzz::scratch_root(), f);
        (void)c.length_unit();
        for (int k = 1; k <= kTerminalEntries; ++k) (void)f.terminal(k);
        for (int n = 1; n <= 93; ++n) (void)f.case_flag(n);
        // The write comes last, so that the reads before it see the file as the input gave it.
        f.write_record(81, small_int_record(1));
    });
    return 0;
}
