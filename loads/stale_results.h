#pragma once
// The results of a case are worked out from its loads: loads saved anew leave them standing
// for loads they no longer belong to. They are emptied in the set that saves the loads, so the
// viewer and the reports see the case as not analysed until the analysis is run again.
#include "common/config.h"
#include "common/file_set.h"

namespace kaldex::loads {

// Empties the case's EMPO.DAT and SOLU.DAT (where they hold anything) and removes EQUIV.DAT,
// the station loads lumped from every case's loads (the envelope program then asks for the
// load integration again instead of reading stale or empty station loads).
void drop_stale_results(FileSet& changes, const Config& cfg, int case_index);

}  // namespace kaldex::loads
