#include <malloc.h>

#include "analysis/analysis_programs.h"

namespace kaldex::analysis {

void keep_freed_memory() {
    // Large blocks from the heap, not each from a mapping of its own, and the heap's free top
    // kept: a file's text freed is the next file's room, whose pages are then already there.
    constexpr int kLargestBlock = 64 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kLargestBlock);
    ::mallopt(M_TRIM_THRESHOLD, kLargestBlock);
}

}  // namespace kaldex::analysis
