#pragma once
// The importer's map read for the export's table "source_ids": where the import numbered the joints
// anew (a drawing, or a JSON model with --renumber), each joint's and member's number, drawing
// place or entity handle in the source, read from the importer's map IMPORT.MAP beside KALDEX.INF.
// A map is taken only while it is of the present geometry (the sum of GEOMETRY.DAT it records):
// after KALDEXGM has renumbered or changed the frame its numbers mean nothing, and the table is
// left out with a line saying why.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"

namespace kaldex::exporting {

struct SourceIds {
    std::vector<std::string> joints;   // joint j at index j-1: "7" or "4000,7500"
    std::vector<std::string> members;  // member m at index m-1: "3" or a handle "1F"
};

// The map's ids when it records `geometry_sum` and holds as many joints and members as the
// frame; nothing otherwise.
std::optional<SourceIds> parse_import_map(std::string_view text, std::uint64_t geometry_sum, int nj,
                                          int nm);

// The project's map when it is current; nothing without a map (silently) or for one of another
// geometry (with a note).
std::optional<SourceIds> current_source_ids(const Config& cfg, int nj, int nm, std::ostream& notes);

}  // namespace kaldex::exporting
