// A DXF drawing on any bytes: the checks before dxflib reads it, the library's reading, and the
// frame built from what it read, up to the geometry the importer would store.
#include <string_view>

#include "common/errors.h"
#include "common/frame_checks.h"
#include "exchange/dxf_reader.h"
#include "exchange/frame_from_drawing.h"
#include "exchange/stored_values.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kaldex;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Config c = fuzz::scratch_config();
    for (bool split : {false, true}) {
        fuzz::well_handled([&] {
            Drawing d = read_dxf_text(text, "frame.dxf");
            DrawingSettings s;
            s.scale = drawing_scale(d.insunits, true, "frame.dxf");
            s.tolerance = millimetre_in_drawing_units(d.insunits);
            s.split = split;
            Geometry g = frame_from_drawing(d, s, "frame.dxf").geometry;
            g.e = 1;
            if (!entry_faults(g).empty() || !stored_value_faults(g, c).empty()) return;
            derive(g, c);
            (void)frame_faults(g);
            (void)weak_member_warnings(g);
            (void)geometry_text(g);
        });
    }
    return 0;
}
