/*
 * Adds to the caller's file set the changes that clear all results worked out for the old frame;
 * the commit is left to the caller.
 */
#include "frame_results.h"

#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::geometry {

void drop_frame_results(FileSet& changes, const Config& cfg) {
    for (int c = 1; c <= kCases; ++c) {
        for (auto file : {empo_file, solu_file}) {
            const ProjectFile f = file(cfg, c);
            if (!empty_or_missing(f)) changes.empty(f);
        }
    }
    changes.remove(band_factor_file(cfg));
    changes.empty(equation_table_file(cfg));
    changes.remove(equiv_file(cfg));
}

}  // namespace kaldex::geometry
