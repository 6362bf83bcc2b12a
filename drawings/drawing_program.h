#pragma once
// KALDEXDW: writes the pictures of the project in the current folder's configuration as SVG
// files, or the HTML report, and says where they went. Reads only; a damaged file is a
// DataError naming it, and nothing is written then.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/program.h"
#include "common/units.h"

namespace kaldex::drawings {

struct DrawingRequest {
    bool report = false;        // the HTML report instead of the SVG files
    std::filesystem::path out;  // folder (drawings) or file (report); empty: the default
    UnitChoice units = UnitChoice::project;  // what the values are shown in
};

// The default places: the folder "drawings" and the file "report.html" beside KALDEX.INF.
std::filesystem::path default_output(const Config& cfg, bool report);

// Writes what is asked for and returns the paths written (the report last).
// What a reader should know (no case analysed) goes to `notes`, one line each.
std::vector<std::filesystem::path> write_pictures(const Config& cfg, const DrawingRequest& r,
                                                  std::ostream& notes);

// The program's work: writes what is asked for and says where it went; no hand-over.
ProgramName drawing_program(Environment& env, const DrawingRequest& r);

}  // namespace kaldex::drawings
