// LOAD.DAT (mechanical and thermal forms) and PUNT.DAT, then the writers.
#include "common/errors.h"
#include "common/loads.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    // Case 1 has the prefix DEAD, so these are the files that case_file(c, 1, ...) opens below.
    fuzz::put_file("B/DEADLOAD.DAT", data, size);
    fuzz::put_file("B/DEADPUNT.DAT", data, size);
    Config c = fuzz::scratch_config();
    // The same bytes are read in both forms, and the writer gets the flag its reader had.
    for (bool temperature : {false, true}) {
        fuzz::well_handled([&] {
            auto lf = read_load_file(case_file(c, 1, "LOAD.DAT"), temperature, 400, 800);
            if (lf) (void)load_file_text(*lf, temperature);
        });
    }
    fuzz::well_handled([&] {
        auto members = read_point_file(case_file(c, 1, "PUNT.DAT"), 800);
        if (members) (void)point_file_text(*members);
    });
    return 0;
}
