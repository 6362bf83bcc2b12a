// The analysis chain's own files: VECINDEX.DAT, the text form of SOLU.DAT and BANDFACT.DAT.
#include "analysis/band_store.h"
#include "analysis/displacement_file.h"
#include "analysis/equation_table.h"
#include "common/errors.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    using namespace kaldex::analysis;
    // The same bytes go to all three files, and each reader takes them in its own format.
    fuzz::put_file("B/VECINDEX.DAT", data, size);
    fuzz::put_file("B/DEADSOLU.DAT", data, size);
    fuzz::put_file("B/BANDFACT.DAT", data, size);
    Config c = fuzz::scratch_config();
    // The joint count comes from the caller and not from the bytes, so one input is tried against
    // small and large frames.
    for (int nj : {1, 4, 400}) {
        fuzz::well_handled([&] { (void)read_equation_table(project_file(c, "VECINDEX.DAT"), nj); });
        fuzz::well_handled([&] { (void)read_displacement_text(case_file(c, 1, "SOLU.DAT"), nj); });
    }
    for (int nb : {3, 12, 99}) {
        fuzz::well_handled([&] {
            BandFile band(project_file(c, "BANDFACT.DAT"), nb, BandFile::Access::read);
            // Room for three rows of nb values; the read of the last record below uses only the
            // first nb of them.
            std::vector<float> rows(static_cast<std::size_t>(nb) * 3);
            band.read_rows(1, rows);
            long last = band.records();
            if (last > 0)
                band.read_rows(last, std::span<float>(rows).first(static_cast<std::size_t>(nb)));
        });
    }
    return 0;
}
