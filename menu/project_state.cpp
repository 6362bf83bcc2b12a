/*
 * Takes the metadata of the geometry file, then of each case's load and result file, in one fixed
 * order, so that two snapshots compare entry by entry without reading any contents.
 */
#include "menu/project_state.h"

#include <sys/stat.h>

#include "common/load_cases.h"
#include "common/project_files.h"

namespace kaldex::menu {

ProjectState ProjectState::of(const Config& cfg) {
    std::vector<ProjectFile> watched{geometry_file(cfg)};
    for (int c = 1; c <= kCases; ++c) {
        watched.push_back(load_file(cfg, c));
        watched.push_back(solu_file(cfg, c));
    }
    ProjectState state;
    for (const ProjectFile& f : watched) {
        struct stat st {};
        FileState s;
        // When stat fails the defaults stay: size -1 keeps a missing file distinct from an empty
        // one (size 0).
        if (::stat(f.path.c_str(), &st) == 0) {
            s.device = st.st_dev;
            s.inode = st.st_ino;
            s.size = st.st_size;
            // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005, so same-size
            // rewrites within one second can still differ.
            s.changed_ns =
                static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        }
        state.files_.push_back(s);
    }
    return state;
}

}  // namespace kaldex::menu
