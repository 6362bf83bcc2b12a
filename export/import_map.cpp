/*
 * Reads the importer's numbering map and accepts it only as a whole. current_source_ids finds the
 * file and sums the present geometry; parse_import_map compares that sum with the recorded one,
 * then reads the joint rows and, for a drawing, the member rows. The first line that does not fit
 * ends the reading with nothing, so a caller never gets partial ids.
 */
#include "export/import_map.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "common/content_sum.h"
#include "common/file_limits.h"
#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::exporting {

namespace {

// Splits at any run of white space, so the column widths of the map do not matter.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// "    3      7" (a renumbered model) or "    3  4000  7500" (a drawing): the row of joint `j`.
bool joint_row(const std::vector<std::string>& w, std::size_t j, bool drawing, std::string& id) {
    // The row number is compared as text, so rows must run 1, 2, 3 without gaps, and 03 is refused
    // for 3. For a drawing, "3 4000 7500" gives the id "4000,7500".
    if (w.size() != (drawing ? 3u : 2u) || w[0] != std::to_string(j)) return false;
    id = drawing ? w[1] + "," + w[2] : w[1];
    return true;
}

}  // namespace

std::optional<SourceIds> parse_import_map(std::string_view text, std::uint64_t geometry_sum, int nj,
                                          int nm) {
    std::istringstream in{std::string(text)};
    std::string title, sum, heading;
    char expected[40];
    // Sixteen lower-case hex digits with leading zeros, so 0x1f ends in 001f. The whole line is
    // compared, and even a trailing space makes the map count as foreign.
    std::snprintf(expected, sizeof expected, "Geometry sum: %016" PRIx64, geometry_sum);
    if (!std::getline(in, title) || !std::getline(in, sum) || sum != expected ||
        !std::getline(in, heading))
        return std::nullopt;
    const bool drawing = heading.find("(drawing)") != std::string::npos;
    SourceIds ids;
    std::string line;
    // The count is tested before getline. In the other order, the loop would swallow the MEMBER
    // heading that is read after the joints.
    while (ids.joints.size() < static_cast<std::size_t>(nj) && std::getline(in, line)) {
        std::string id;
        if (!joint_row(words(line), ids.joints.size() + 1, drawing, id)) return std::nullopt;
        ids.joints.push_back(id);
    }
    // Fails when the file ends before joint nj.
    if (ids.joints.size() != static_cast<std::size_t>(nj)) return std::nullopt;
    if (!drawing) {
        // Members keep their numbers when only the joints are renumbered.
        for (int m = 1; m <= nm; ++m) ids.members.push_back(std::to_string(m));
        return ids;
    }
    if (!std::getline(in, line) || line.rfind("MEMBER", 0) != 0) return std::nullopt;
    // Runs to the end of the file, so a blank line or other text after the members also refuses
    // the map.
    while (std::getline(in, line)) {
        const std::vector<std::string> w = words(line);
        if (w.size() != 2 || w[0] != std::to_string(ids.members.size() + 1)) return std::nullopt;
        ids.members.push_back(w[1]);
    }
    // Catches both too few and too many members, as the loop itself does not stop at nm.
    if (ids.members.size() != static_cast<std::size_t>(nm)) return std::nullopt;
    return ids;
}

std::optional<SourceIds> current_source_ids(const Config& cfg, int nj, int nm,
                                            std::ostream& notes) {
    const ProjectFile map = local_file(cfg, root_files::kNumberingMap);
    if (!exists_as_file(map)) return std::nullopt;
    // The sum is taken from the geometry file's text as it is now, so an edit made since the
    // import shows even when the counts of joints and members are unchanged.
    std::optional<SourceIds> ids =
        parse_import_map(read_file(map), content_sum(read_file(geometry_file(cfg))), nj, nm);
    if (!ids)
        notes << "KALDEXXP: table source_ids left out: " << map.display
              << " is not of the present frame (changed since the import)\n";
    return ids;
}

}  // namespace kaldex::exporting
