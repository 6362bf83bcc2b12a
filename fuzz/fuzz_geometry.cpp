// GEOMETRY.DAT at every depth a reader stops, then the derived values and the writer.
#include "common/errors.h"
#include "common/geometry.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    fuzz::put_file("B/GEOMETRY.DAT", data, size);
    Config c = fuzz::scratch_config();
    ProjectFile f = project_file(c, "GEOMETRY.DAT");
    for (GeometryExtent e :
         {GeometryExtent::header, GeometryExtent::members, GeometryExtent::all}) {
        // Each depth has its own guard, so a fault at one does not keep the next from being tried.
        fuzz::well_handled([&] {
            Geometry g = read_geometry(f, e);
            // Deriving and writing work on the whole frame, so they follow only the full reading.
            if (e == GeometryExtent::all) {
                derive(g, c);
                (void)geometry_text(g);
                (void)equation_numbers(g);
            }
        });
    }
    return 0;
}
