#include "loads/load_geometry.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/project_files.h"
#include "loads/case_selection.h"

namespace kaldex::loads {

Geometry read_load_geometry(const Config& cfg) {
    ProjectFile f = geometry_file(cfg);
    read_file(f);  // a missing file is reported as such, not taken for an empty one
    if (empty_or_missing(f)) return Geometry{};
    return read_geometry(f, GeometryExtent::members);
}

std::optional<Geometry> geometry_or_fault(Screen& s, const Config& cfg) {
    try {
        return read_load_geometry(cfg);
    } catch (const DataError& e) {
        show_fault(s, "*** THE FRAME GEOMETRY CANNOT BE READ ***", e.what(),
                   "Press any key to return to the MENU ");
        return std::nullopt;
    }
}

}  // namespace kaldex::loads
