// The whole analysis chain on the portal frame with an arbitrary dead-load file: whatever the
// loads, the chain either finishes or stops with a reported fault.
#include "analysis/analysis_programs.h"
#include "common/errors.h"
#include "common/printer.h"
#include "fixtures/null_console.h"
#include "fuzz_support.h"
#include "testkit/test_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    using namespace kaldex::analysis;
    static const std::string geometry = test::portal_file("GEOMETRY.DAT");
    static const std::string points = test::portal_file("DEADPUNT.DAT");
    fuzz::put_file("B/GEOMETRY.DAT", reinterpret_cast<const std::uint8_t*>(geometry.data()),
                   geometry.size());
    fuzz::put_file("B/DEADPUNT.DAT", reinterpret_cast<const std::uint8_t*>(points.data()),
                   points.size());
    fuzz::put_file("B/DEADLOAD.DAT", data, size);
    fuzz::well_handled([&] {
        ConfigFile file = ConfigFile::load(fuzz::scratch_root());
        Config cfg = startup(fuzz::scratch_root(), file);
        NullConsole console;
        CapturePrinter printer;
        Environment env{cfg, file, console, printer, {}};
        if (stiffness_matrix_program(env) != "KALDEX06") return;
        fixed_end_actions_program(env);
        displacements_program(env);
        end_actions_program(env);
    });
    return 0;
}
