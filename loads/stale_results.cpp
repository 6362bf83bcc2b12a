/*
 * Works only through the caller's FileSet; equiv_file takes no case index, so new loads in one
 * case remove it for all.
 */
#include "loads/stale_results.h"

#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::loads {

void drop_stale_results(FileSet& changes, const Config& cfg, int case_index) {
    for (auto file : {empo_file, solu_file}) {
        const ProjectFile f = file(cfg, case_index);
        if (!empty_or_missing(f)) changes.empty(f);
    }
    changes.remove(equiv_file(cfg));
}

}  // namespace kaldex::loads
