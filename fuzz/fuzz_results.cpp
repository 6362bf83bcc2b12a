// EMPO.DAT (text) and the random SOLU.DAT, for a few frame sizes.
#include "common/errors.h"
#include "common/results.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    fuzz::put_file("B/DEADEMPO.DAT", data, size);
    fuzz::put_file("B/DEADSOLU.DAT", data, size);
    Config c = fuzz::scratch_config();
    // Each pair is joints, then members. The sizes are given to the readers, so the same bytes are
    // measured against three different frames.
    for (const auto& frame : {std::pair{2, 1}, std::pair{4, 3}, std::pair{400, 800}}) {
        const int nj = frame.first, nm = frame.second;
        // Separate guards let the second reader run after a fault in the first.
        fuzz::well_handled([&] { (void)read_fixed_end_file(case_file(c, 1, "EMPO.DAT"), nj, nm); });
        fuzz::well_handled([&] { (void)read_results_file(case_file(c, 1, "SOLU.DAT"), nj, nm); });
    }
    return 0;
}
