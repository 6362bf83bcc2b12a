// ENVELOPE.INF records and EQUIV.DAT station loads.
#include "common/envelope_files.h"
#include "common/errors.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    fuzz::put_file("ENVELOPE.INF", data, size);
    fuzz::put_file("EQUIV.DAT", data, size);
    Config c = fuzz::scratch_config();
    // One guard covers both files: the first fault ends the step, and EQUIV.DAT is reached only
    // after all envelope reads succeed.
    fuzz::well_handled([&] {
        (void)read_envelope_data(c);
        for (int n = 1; n <= 33; ++n) (void)read_envelope_record(c, n);
        RecordFile eq(equiv_file(c), 200, RecordFile::Mode::read_only);
        // Fifty floats of 4 bytes fill one 200-byte record.
        float values[50];
        for (long m = 1; m <= 3; ++m) eq.read_floats(m, values);
    });
    return 0;
}
